// Korvane Study: the page. It keeps the question (the players' ranges, the board, the dead
// cards, a hand), asks the server's API whenever it changes, and draws the answers. Nothing is
// computed here that the engine computes: the page paints, asks and shows.
'use strict';

const RANKS = 'AKQJT98765432';
const SUITS = 'cdhs';
const SUIT_SIGNS = { c: '\u2663', d: '\u2666', h: '\u2665', s: '\u2660' };
const MAX_PLAYERS = 6;
const $ = (id) => document.getElementById(id);

// ---- Small helpers -----------------------------------------------------------------------

function el(tag, attrs = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (k === 'class') e.className = v;
    else if (k === 'text') e.textContent = v;
    else if (k.startsWith('on')) e.addEventListener(k.slice(2), v);
    else if (v !== false && v !== undefined && v !== null) e.setAttribute(k, v === true ? '' : v);
  }
  for (const c of children) if (c !== null && c !== undefined) e.append(c);
  return e;
}

const pct = (x, digits = 2) => (x * 100).toFixed(digits) + '%';

// Returns the name of the grid's cell at row r and column c: pairs on the diagonal, suited
// above it (the row's rank the higher), offsuit below.
function cellName(r, c) {
  if (r === c) return RANKS[r] + RANKS[r];
  return r < c ? RANKS[r] + RANKS[c] + 's' : RANKS[c] + RANKS[r] + 'o';
}

// Returns cards written as text ("Kd7c2s", "Kd 7c 2s") as a list of two-letter names, or null
// when the text is no such list (the server judges it for real).
function cardsOf(text) {
  const t = text.replace(/[\s,]+/g, '');
  if (t.length % 2 !== 0) return null;
  const out = [];
  for (let i = 0; i < t.length; i += 2) {
    const card = t[i].toUpperCase() + t[i + 1].toLowerCase();
    if (!RANKS.includes(card[0]) || !SUITS.includes(card[1])) return null;
    out.push(card);
  }
  return out;
}

// Asks the API; resolves to the answer's JSON, or rejects with the server's message.
async function api(path, body, { signal, method = 'POST' } = {}) {
  const init = { method, signal, headers: {} };
  if (body !== undefined) {
    init.body = JSON.stringify(body);
    init.headers['Content-Type'] = 'application/json';
  }
  const res = await fetch(path, init);
  const json = await res.json().catch(() => ({ error: 'the server sent no JSON' }));
  if (!res.ok) throw new Error(json.error || `HTTP ${res.status}`);
  return json;
}

function status(text) { $('status').textContent = text; }

// ---- The question ------------------------------------------------------------------------

const state = {
  players: [
    { text: '', weights: new Array(169).fill(0) },
    { text: 'random', weights: new Array(169).fill(1) },
  ],
  current: 0,
  board: [],
  dead: [],
  hand: [],
  target: 'board',
};

// Returns a painted grid as range text: "random" when every cell is whole, else each cell
// with its weight.
function textOfWeights(weights) {
  if (weights.every((w) => w >= 1)) return 'random';
  const terms = [];
  for (let r = 0; r < 13; ++r)
    for (let c = 0; c < 13; ++c) {
      const w = weights[r * 13 + c];
      if (w > 0) terms.push(cellName(r, c) + (w < 1 ? ':' + +w.toFixed(4) : ''));
    }
  return terms.join(', ');
}

// ---- The 13 x 13 grids -------------------------------------------------------------------

// Builds a grid of 169 cells in container; returns the cells, row by row.
function buildGrid(container, { interactive }) {
  const cells = [];
  for (let r = 0; r < 13; ++r)
    for (let c = 0; c < 13; ++c) {
      const name = cellName(r, c);
      const cell = el('div', { class: 'cell' + (r === c ? ' pair' : ''), role: 'gridcell',
                               'data-cell': name, 'aria-label': name },
                      el('div', { class: 'fill' }), el('span', { text: name }));
      if (interactive) cell.tabIndex = r === 0 && c === 0 ? 0 : -1;
      cells.push(cell);
      container.append(cell);
    }
  return cells;
}

let gridCells = [];
let painting = null;  // the weight a drag paints, while the button is down

function drawGrid() {
  const weights = state.players[state.current].weights;
  gridCells.forEach((cell, i) => {
    const w = weights[i];
    cell.querySelector('.fill').style.height = `${Math.round(Math.min(1, w) * 100)}%`;
    cell.classList.toggle('on', w > 0);
    cell.setAttribute('aria-selected', w > 0 ? 'true' : 'false');
    cell.title = `${cell.dataset.cell}: ${w > 0 ? pct(w, 0) : 'not in the range'}`;
  });
}

function paintCell(i, weight) {
  const weights = state.players[state.current].weights;
  if (weights[i] === weight) return;
  weights[i] = weight;
  drawGrid();
}

// The painted grid is written as text, which the server reads back into its canonical form.
function paintDone() {
  const player = state.players[state.current];
  player.text = textOfWeights(player.weights);
  $('range-text').value = player.text;
  readRange(player.text, state.current);
}

function setupGrid() {
  gridCells = buildGrid($('grid'), { interactive: true });
  gridCells.forEach((cell, i) => {
    cell.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      const weight = +$('weight').value;
      painting = state.players[state.current].weights[i] === weight ? 0 : weight;
      paintCell(i, painting);
      cell.focus();
    });
    cell.addEventListener('pointerenter', () => { if (painting !== null) paintCell(i, painting); });
    cell.addEventListener('keydown', (e) => gridKey(e, i));
  });
  window.addEventListener('pointerup', () => {
    if (painting === null) return;
    painting = null;
    paintDone();
  });
}

// Arrows move the focus among a grid's cells; returns whether the key was one of them.
function moveInGrid(e, i, cells) {
  const moves = { ArrowUp: -13, ArrowDown: 13, ArrowLeft: -1, ArrowRight: 1 };
  if (!(e.key in moves)) return false;
  const j = i + moves[e.key];
  const sameRow = Math.floor(j / 13) === Math.floor(i / 13);
  if (j < 0 || j >= 169 || (Math.abs(moves[e.key]) === 1 && !sameRow)) return true;
  e.preventDefault();
  cells[i].tabIndex = -1;
  cells[j].tabIndex = 0;
  cells[j].focus();
  return true;
}

// Arrows move among the cells, Space or Enter paints or erases the cell.
function gridKey(e, i) {
  if (moveInGrid(e, i, gridCells)) return;
  if (e.key === ' ' || e.key === 'Enter') {
    e.preventDefault();
    const weight = +$('weight').value;
    paintCell(i, state.players[state.current].weights[i] === weight ? 0 : weight);
    paintDone();
  }
}

// ---- Ranges as text ----------------------------------------------------------------------

// Reads text as player p's range through the server: repaints the grid and asks again.
async function readRange(text, p) {
  const player = state.players[p];
  const asked = player.asked = (player.asked ?? 0) + 1;
  player.text = text;
  if (text.trim() === '') {
    player.weights.fill(0);
    player.canonical = '';
    player.info = 'No range: paint one or type it.';
    $('range-error').textContent = '';
    $('range-info').textContent = player.info;
    if (p === state.current) drawGrid();
    changed();
    return;
  }
  try {
    const r = await api('/api/range', { range: text });
    if (asked !== player.asked) return;
    player.weights = r.grid.flat();
    player.canonical = r.range;
    if (document.activeElement !== $('range-text') && p === state.current)
      $('range-text').value = r.range;
    player.info = `${r.holdings.toLocaleString('en')} of 1,326 holdings` +
      (Math.abs(r.weight - r.holdings) > 1e-9 ? `, weight ${+r.weight.toFixed(2)}` : '') +
      ` (${pct(r.holdings / 1326, 1)})`;
    if (p === state.current) {
      $('range-error').textContent = '';
      $('range-info').textContent = player.info;
      drawGrid();
    }
    drawPlayerTabs();
    changed();
  } catch (err) {
    if (asked !== player.asked) return;
    $('range-error').textContent = err.message;
  }
}

function setupRangeText() {
  let timer = 0;
  $('range-text').addEventListener('input', (e) => {
    clearTimeout(timer);
    const text = e.target.value;
    const p = state.current;
    timer = setTimeout(() => readRange(text, p), 200);
  });
  $('clear').addEventListener('click', () => { $('range-text').value = ''; readRange('', state.current); });
  $('random').addEventListener('click', () => { $('range-text').value = 'random'; readRange('random', state.current); });
  $('percent').addEventListener('input', (e) => {
    const v = +e.target.value;
    $('percent-out').textContent = `${v}%`;
    const text = v > 0 ? `${v}%` : '';
    $('range-text').value = text;
    clearTimeout(timer);
    const p = state.current;
    timer = setTimeout(() => readRange(text, p), 120);
  });
}

// ---- Players -----------------------------------------------------------------------------

function drawPlayerTabs() {
  const tabs = $('player-tabs');
  tabs.replaceChildren();
  state.players.forEach((player, p) => {
    const selected = p === state.current;
    tabs.append(el('button', {
      type: 'button', role: 'tab', 'aria-selected': selected ? 'true' : 'false',
      tabindex: selected ? '0' : '-1', 'data-player': String(p + 1),
      title: player.canonical ?? player.text,
      onclick: () => choosePlayer(p),
      onkeydown: (e) => tabKeys(e, p, state.players.length, choosePlayer),
      text: `Player ${p + 1}`,
    }));
  });
  if (state.players.length < MAX_PLAYERS)
    tabs.append(el('button', { type: 'button', id: 'add-player', title: 'Add a player holding random',
                               text: '+', onclick: addPlayer }));
  if (state.players.length > 2)
    tabs.append(el('button', { type: 'button', id: 'remove-player', title: 'Remove this player',
                               text: '\u2212', onclick: removePlayer }));
}

// Left and right arrows move along a row of tabs.
function tabKeys(e, i, n, choose) {
  const step = e.key === 'ArrowRight' ? 1 : e.key === 'ArrowLeft' ? -1 : 0;
  if (!step) return;
  e.preventDefault();
  choose((i + step + n) % n, true);
}

function choosePlayer(p, focus = false) {
  state.current = p;
  const player = state.players[p];
  $('range-text').value = player.canonical ?? player.text;
  $('range-error').textContent = '';
  $('range-info').textContent = player.info ?? '';
  drawPlayerTabs();
  drawGrid();
  drawHeat();
  if (focus) $('player-tabs').querySelector(`[data-player="${p + 1}"]`).focus();
}

function addPlayer() {
  state.players.push({ text: 'random', canonical: 'random', weights: new Array(169).fill(1) });
  choosePlayer(state.players.length - 1);
  readRange('random', state.players.length - 1);
}

function removePlayer() {
  state.players.splice(state.current, 1);
  choosePlayer(Math.min(state.current, state.players.length - 1));
  changed();
}

// ---- Cards -------------------------------------------------------------------------------

const deckButtons = new Map();

function setupDeck() {
  const deck = $('deck');
  for (const s of SUITS)
    for (const r of RANKS) {
      const card = r + s;
      const b = el('button', { type: 'button', class: `card ${s}`, 'data-card': card,
                               'aria-label': card, 'aria-pressed': 'false', tabindex: '-1',
                               text: r + SUIT_SIGNS[s] });
      b.addEventListener('click', () => toggleCard(card));
      b.addEventListener('keydown', (e) => deckKey(e, card));
      deck.append(b);
      deckButtons.set(card, b);
    }
  deckButtons.get('As').tabIndex = 0;
  for (const b of $('targets').querySelectorAll('button')) {
    b.addEventListener('click', () => chooseTarget(b.dataset.target));
    b.addEventListener('keydown', (e) => {
      const list = [...$('targets').querySelectorAll('button')];
      tabKeys(e, list.indexOf(b), list.length, (i) => { chooseTarget(list[i].dataset.target); list[i].focus(); });
    });
  }
  for (const [name, key] of [['board-text', 'board'], ['dead-text', 'dead'], ['hand-text', 'hand']]) {
    $(name).addEventListener('input', (e) => {
      const cards = cardsOf(e.target.value);
      if (cards === null) { $('cards-error').textContent = `not cards: "${e.target.value}"`; return; }
      $('cards-error').textContent = '';
      state[key] = cards;
      drawDeck(false);
      changed();
    });
  }
}

function deckKey(e, card) {
  const i = SUITS.indexOf(card[1]) * 13 + RANKS.indexOf(card[0]);
  const moves = { ArrowUp: -13, ArrowDown: 13, ArrowLeft: -1, ArrowRight: 1 };
  if (!(e.key in moves)) return;
  const j = i + moves[e.key];
  if (j < 0 || j >= 52) return;
  e.preventDefault();
  const next = RANKS[j % 13] + SUITS[Math.floor(j / 13)];
  deckButtons.get(card).tabIndex = -1;
  deckButtons.get(next).tabIndex = 0;
  deckButtons.get(next).focus();
}

function chooseTarget(target) {
  state.target = target;
  for (const b of $('targets').querySelectorAll('button')) {
    const on = b.dataset.target === target;
    b.setAttribute('aria-checked', on ? 'true' : 'false');
    b.tabIndex = on ? 0 : -1;
  }
}

// A card goes to the chosen place (the board takes five, a hand two), or leaves where it is.
function toggleCard(card) {
  for (const key of ['board', 'dead', 'hand'])
    if (state[key].includes(card)) {
      state[key] = state[key].filter((c) => c !== card);
      drawDeck(true);
      changed();
      return;
    }
  const limit = { board: 5, dead: 52, hand: 2 }[state.target];
  if (state[state.target].length >= limit) {
    $('cards-error').textContent = `the ${state.target} holds at most ${limit} cards`;
    return;
  }
  state[state.target].push(card);
  drawDeck(true);
  changed();
}

function drawDeck(writeText) {
  $('cards-error').textContent = '';
  for (const [card, b] of deckButtons) {
    const where = ['board', 'dead', 'hand'].find((k) => state[k].includes(card));
    b.classList.toggle('board', where === 'board');
    b.classList.toggle('dead', where === 'dead');
    b.classList.toggle('hand', where === 'hand');
    b.setAttribute('aria-pressed', where ? 'true' : 'false');
    b.title = where ? `${card}: ${where}` : card;
  }
  if (writeText) {
    $('board-text').value = state.board.join(' ');
    $('dead-text').value = state.dead.join(' ');
    $('hand-text').value = state.hand.join(' ');
  }
}

// ---- Asking and answering ----------------------------------------------------------------

let work = null;  // the AbortController of the answers being asked
let changeTimer = 0;

function changed() {
  clearTimeout(changeTimer);
  changeTimer = setTimeout(askAll, 60);
}

function question() {
  return {
    players: state.players.map((p) => p.canonical ?? p.text),
    board: state.board.join(''),
    dead: state.dead.join(''),
  };
}

async function askAll() {
  if (work) work.abort();
  work = new AbortController();
  const { signal } = work;
  const q = question();
  const tasks = [askEquity(q, signal), askHand(q, signal), askOuts(q, signal), askHeat(q, signal)];
  await Promise.allSettled(tasks);
}

const ignoreAbort = (err) => { if (err.name !== 'AbortError') throw err; };

// The equity: a sampled answer at once, then the engine's own choice (exact while it is
// quick), then, when that sampled too, more samples while the user waits.
async function askEquity(q, signal) {
  const empty = q.players.findIndex((p) => p.trim() === '');
  if (empty >= 0) {
    showEquity(null, `Paint a range for player ${empty + 1}.`);
    return;
  }
  const started = performance.now();
  const steps = [{ samples: 200000 }, { seconds: 5 }, { samples: 20000000, seed: 2 }];
  try {
    for (const step of steps) {
      const answer = await api('/api/equity', { ...q, ...step }, { signal });
      showEquity(answer, '', performance.now() - started);
      if (answer.exact) break;
    }
  } catch (err) {
    if (err.name === 'AbortError') return;
    showEquity(null, err.message);
  }
}

function showEquity(answer, error, ms) {
  $('equity-error').textContent = error || '';
  const body = $('equity-table').querySelector('tbody');
  body.replaceChildren();
  if (!answer) { $('equity-note').textContent = ''; return; }
  answer.players.forEach((p, i) => {
    body.append(el('tr', { 'data-player': String(i + 1) },
      el('th', { scope: 'row', text: `Player ${i + 1}` }),
      el('td', { class: 'num win', text: pct(p.win) }),
      el('td', { class: 'num tie', text: pct(p.tie) }),
      el('td', { class: 'num equity' }, el('strong', { text: pct(p.equity) }),
         el('div', { class: 'bar', style: false }, )),
      el('td', { class: 'range', title: p.range, text: p.range })));
    body.lastChild.querySelector('.bar').style.width = pct(p.equity, 1);
  });
  const how = answer.exact
    ? el('span', { class: 'badge exact', text: 'exact' })
    : el('span', { class: 'badge sampled', text: `sampled \u00b1${pct(answer.stderr, 3)}` });
  $('equity-note').replaceChildren(how, ` ${answer.outcomes.toLocaleString('en')} ` +
    (answer.exact ? 'outcomes' : 'samples') + (ms ? `, ${Math.round(ms)} ms` : ''));
  $('equity-table').dataset.exact = answer.exact ? 'true' : 'false';
}

// The hand against the other players' ranges: the first other player's range, as many
// opponents as there are other players.
async function askHand(q, signal) {
  const box = $('hand-result');
  if (state.hand.length !== 2 || state.board.length < 3) {
    box.replaceChildren(el('p', { class: 'info', text: 'Pick a hand and a board of 3 to 5 cards.' }));
    return;
  }
  const vs = q.players.find((p, i) => i !== 0 && p.trim() !== '') ?? 'random';
  try {
    const a = await api('/api/analyse', {
      hole: state.hand.join(''), board: q.board, dead: q.dead, vs,
      opponents: Math.max(1, state.players.length - 1),
    }, { signal });
    const rows = [['hand value', `${a.value} ${a.category}`], ['against', `${a.vs} (${a.holdings.toLocaleString('en')} holdings)`],
      ['hand strength', pct(a.strength)]];
    if (a.board.length < 5)
      rows.push(['positive potential', pct(a.ppot)], ['negative potential', pct(a.npot)],
        ['effective strength', pct(a.ehs)], ['E[HS\u00b2]', a.ehs2.toFixed(4)]);
    if (a.strength_n !== undefined && a.opponents > 1)
      rows.push([`HS, ${a.opponents} opponents`, pct(a.strength_n)], [`EHS, ${a.opponents} opponents`, pct(a.ehs_n)]);
    box.replaceChildren(facts(rows));
  } catch (err) {
    ignoreAbort(err);
    box.replaceChildren(el('p', { class: 'error', text: err.message }));
  }
}

function facts(rows) {
  const dl = el('dl', { class: 'facts' });
  for (const [k, v] of rows) dl.append(el('dt', { text: k }), el('dd', { text: v }));
  return dl;
}

// The outs of the hand on a flop or a turn against the next player's range.
async function askOuts(q, signal) {
  const box = $('outs');
  if (state.hand.length !== 2 || (state.board.length !== 3 && state.board.length !== 4)) {
    box.replaceChildren(el('p', { class: 'info', text: 'Pick a hand and a flop or a turn.' }));
    return;
  }
  const vs = q.players.find((p, i) => i !== 0 && p.trim() !== '') ?? 'random';
  try {
    const o = await api('/api/outs', { hole: state.hand.join(''), board: q.board, dead: q.dead, vs }, { signal });
    const cards = el('p', { class: 'out-cards' }, ...o.outs.map((c) => cardBadge(c)));
    box.replaceChildren(
      el('p', { class: 'info', text: `${o.outs.length} outs of ${o.cards.length} cards: the next card is one ` +
                      `${pct(o.chance, 1)} of the time (against ${o.holdings.toLocaleString('en')} holdings)` }),
      cards);
  } catch (err) {
    ignoreAbort(err);
    box.replaceChildren(el('p', { class: 'error', text: err.message }));
  }
}

// ---- The heat map ------------------------------------------------------------------------

let heatCells = [];
let heat = null;  // each player's holdings with their equities, of the last answer

// Each holding's equity against the other players, counted while it takes at most two seconds
// (sampled past that).
async function askHeat(q, signal) {
  if (q.players.some((p) => p.trim() === '')) { heat = null; drawHeat(); return; }
  try {
    const answer = await api('/api/equity', { ...q, holdings: true, seconds: 2 }, { signal });
    heat = { holdings: answer.holdings, exact: answer.holdings.every((p) => p.every((h) => h.exact)) };
    drawHeat();
  } catch (err) {
    if (err.name === 'AbortError') return;
    heat = null;
    drawHeat();
    $('heat-note').textContent = err.message;
  }
}

// Returns a colour from red (no equity) through yellow to green (all of it).
function heatColour(e) {
  const hue = Math.round(120 * Math.max(0, Math.min(1, e)));
  return `hsl(${hue}, 70%, 62%)`;
}

// Draws the current player's cells, each the mean equity of its holdings weighed by their
// shares of the player's outcomes.
function drawHeat() {
  $('heat-who').textContent = `of player ${state.current + 1}`;
  const holdings = heat?.holdings?.[state.current] ?? [];
  const byCell = new Map();
  for (const h of holdings) {
    const name = cellOfHolding(h.holding);
    const c = byCell.get(name) ?? { share: 0, weighed: 0, n: 0 };
    c.share += h.share;
    c.weighed += h.share * h.equity;
    c.n += 1;
    byCell.set(name, c);
  }
  heatCells.forEach((cell) => {
    const c = byCell.get(cell.dataset.cell);
    const fill = cell.querySelector('.fill');
    if (!c || c.share <= 0) {
      fill.style.height = '0%';
      cell.classList.remove('on');
      delete cell.dataset.equity;
      cell.title = `${cell.dataset.cell}: not in the range`;
      return;
    }
    const e = c.weighed / c.share;
    fill.style.height = '100%';
    fill.style.background = heatColour(e);
    cell.classList.add('on');
    cell.dataset.equity = e.toFixed(4);
    cell.title = `${cell.dataset.cell}: ${pct(e)} (${c.n} holding${c.n > 1 ? 's' : ''})`;
  });
  $('heat-note').textContent = heat ? (heat.exact ? 'exact' : 'sampled') +
    `: ${holdings.length.toLocaleString('en')} holdings` : '';
}

// ---- Cards and holdings as the page shows them ------------------------------------------

// Returns a card's name with its suit sign, in its suit's colour.
function cardBadge(card) {
  return el('span', { class: `suit-${card[1]}`, text: card[0] + SUIT_SIGNS[card[1]] });
}

// Returns the grid cell name of a holding ("AhKd" is AKo).
function cellOfHolding(h) {
  const [r1, s1, r2, s2] = h;
  if (r1 === r2) return r1 + r2;
  const [hi, lo] = RANKS.indexOf(r1) < RANKS.indexOf(r2) ? [r1, r2] : [r2, r1];
  return hi + lo + (s1 === s2 ? 's' : 'o');
}

// ---- The solver ------------------------------------------------------------------------

const solver = { id: null, timer: 0, line: [], node: null, cells: [], focus: 0 };

// A colour for each move: checks and calls green, folds blue, bets and raises from orange to
// dark red as they grow, all-in darkest.
function moveColour(token, i, moves) {
  if (token === 'x' || token === 'c') return '#5aa469';
  if (token === 'f') return '#5b8fd6';
  const aggressive = moves.filter((m) => m !== 'x' && m !== 'c' && m !== 'f');
  const k = aggressive.indexOf(token);
  const shades = ['#f0b44c', '#e47c3c', '#c9442f', '#9b1f2a', '#6b1020'];
  return token === 'a' ? '#4a0c18' : shades[Math.min(k, shades.length - 1)];
}

// The move as the page says it: "x" check, "c" call, "f" fold, "b41" bet 41, "r120" raise to
// 120, "a" all-in.
function moveName(token) {
  if (token === 'x') return 'check';
  if (token === 'c') return 'call';
  if (token === 'f') return 'fold';
  if (token === 'a') return 'all-in';
  if (token[0] === 'b') return `bet ${token.slice(1)}`;
  if (token[0] === 'r') return `raise to ${token.slice(1)}`;
  return token;
}

function solveSpot() {
  const f = $('solver-form').elements;
  return {
    oop: f.oop.value, ip: f.ip.value, board: f.board.value, pot: +f.pot.value,
    stack: +f.stack.value, bets: f.bets.value, raises: f.raises.value, accuracy: f.accuracy.value,
  };
}

async function startSolve(e) {
  e.preventDefault();
  clearTimeout(solver.timer);
  if (solver.id) await api(`/api/solve/${solver.id}`, undefined, { method: 'DELETE' }).catch(() => {});
  solver.id = null;
  $('solve-error').textContent = '';
  $('solve-progress').value = 0;
  try {
    const job = await api('/api/solve', solveSpot());
    solver.id = job.id;
    $('solve-stop').disabled = false;
    $('solve').disabled = true;
    $('solve-status').textContent = `solving: ${job.tree.action_nodes.toLocaleString('en')} ` +
      `action nodes, ${(job.tree.memory_bytes / 1e6).toFixed(1)} MB`;
    pollSolve();
  } catch (err) {
    $('solve-error').textContent = err.message;
  }
}

async function pollSolve() {
  const id = solver.id;
  try {
    const job = await api(`/api/solve/${id}`, undefined, { method: 'GET' });
    if (id !== solver.id) return;
    const target = parseFloat($('solver-form').elements.accuracy.value) / 100 || 0.005;
    const e = job.exploitability;
    // The bar: how far the exploitability has come down towards the accuracy asked, on a log
    // scale from one pot.
    $('solve-progress').value = e > 0 ? Math.min(1, Math.log(1 / e) / Math.log(1 / target)) :
      job.state === 'running' ? 0 : 1;
    $('solve-status').textContent = `${job.state}: ${job.iterations} iterations, ` +
      (e >= 0 ? `exploitability ${pct(e, 3)} of the pot, ` : '') + `${job.seconds.toFixed(1)} s`;
    if (job.state === 'running') { solver.timer = setTimeout(pollSolve, 250); return; }
    $('solve-stop').disabled = true;
    $('solve').disabled = false;
    if (job.state === 'failed') { $('solve-error').textContent = job.error; return; }
    await browse([]);
    $('solver-tree').dataset.job = id;
  } catch (err) {
    $('solve-error').textContent = err.message;
    $('solve-stop').disabled = true;
    $('solve').disabled = false;
  }
}

async function stopSolve() {
  if (!solver.id) return;
  await api(`/api/solve/${solver.id}`, undefined, { method: 'DELETE' }).catch((err) => {
    $('solve-error').textContent = err.message;
  });
}

// Shows the node at the end of line (a list of tokens: moves and cards).
async function browse(line) {
  const id = solver.id;
  try {
    const answer = await api(`/api/solve/${id}?line=${encodeURIComponent(line.join(' '))}`,
                             undefined, { method: 'GET' });
    if (id !== solver.id) return;
    solver.line = line;
    solver.node = answer.node;
    drawNode();
  } catch (err) {
    $('solve-error').textContent = err.message;
  }
}

function drawNode() {
  const n = solver.node;
  // The line so far: the root, then each step, each a way back to its node.
  const line = $('line');
  line.replaceChildren(el('button', { type: 'button', text: 'root', onclick: () => browse([]) }));
  solver.line.forEach((token, i) => {
    const isCard = /^[2-9TJQKA][cdhs]$/.test(token);
    const b = el('button', { type: 'button', 'data-step': String(i + 1),
                             onclick: () => browse(solver.line.slice(0, i + 1)) },
                 isCard ? cardBadge(token) : moveName(token));
    line.append(b);
  });
  const actions = $('node-actions');
  actions.replaceChildren();
  const moves = n.actions.map((a) => a.action);
  if (n.kind === 'action') {
    n.actions.forEach((a, i) => {
      actions.append(el('button', { type: 'button', 'data-move': a.action,
                                    onclick: () => browse([...solver.line, a.action]) },
        el('span', { class: 'swatch' }), `${moveName(a.action)} ${pct(a.frequency, 1)}`));
      actions.lastChild.querySelector('.swatch').style.background = moveColour(a.action, i, moves);
    });
  } else if (n.kind === 'chance') {
    for (const card of n.cards)
      actions.append(el('button', { type: 'button', 'data-card': card,
                                    onclick: () => browse([...solver.line, card]) }, cardBadge(card)));
  }
  const who = n.player ?? 'oop';
  $('node-facts').replaceChildren(facts([
    ['node', n.kind === 'action' ? `${n.player.toUpperCase()} to act` : n.kind],
    ['board', [...n.board].sort((a, b) => RANKS.indexOf(a[0]) - RANKS.indexOf(b[0])).join(' ')],
    ['pot', String(n.pot)],
    ['stacks', `OOP ${n.stacks[0]}, IP ${n.stacks[1]}`],
    ['OOP', `equity ${pct(n.oop.equity)}, EV ${n.oop.ev.toFixed(2)}`],
    ['IP', `equity ${pct(n.ip.equity)}, EV ${n.ip.ev.toFixed(2)}`],
  ]));
  // The grid of the acting player (OOP's at other nodes): each cell's holdings' moves, weighted
  // by how often each reaches the node.
  const byCell = new Map();
  for (const h of n.holdings) {
    if (h.player !== who) continue;
    const name = cellOfHolding(h.holding);
    if (!byCell.has(name)) byCell.set(name, []);
    byCell.get(name).push(h);
  }
  solver.byCell = byCell;
  solver.cells.forEach((cell) => {
    const hs = byCell.get(cell.dataset.cell) || [];
    const weight = hs.reduce((t, h) => t + h.weight, 0);
    const mix = cell.querySelector('.mix');
    mix.replaceChildren();
    cell.classList.toggle('on', weight > 0);
    if (weight > 0 && n.kind === 'action') {
      moves.forEach((m, i) => {
        const share = hs.reduce((t, h) => t + h.weight * h.strategy[i], 0) / weight;
        const d = el('div');
        d.style.width = pct(share, 2);
        d.style.background = moveColour(m, i, moves);
        mix.append(d);
      });
    } else if (weight > 0) {
      const d = el('div');
      d.style.width = '100%';
      d.style.background = '#d9dde4';
      mix.append(d);
    }
    cell.title = weight > 0 ? `${cell.dataset.cell}: ${hs.length} holdings, weight ${weight.toFixed(2)}` :
      `${cell.dataset.cell}: not at this node`;
  });
  $('legend').replaceChildren(...(n.kind === 'action' ? n.actions.map((a, i) => {
    const sw = el('span', { class: 'swatch' });
    sw.style.background = moveColour(a.action, i, moves);
    return el('span', {}, sw, moveName(a.action));
  }) : []));
  showHolding(solver.cells[solver.focus].dataset.cell);
}

// The holdings of a cell at the node: weight, each move's frequency, EV and equity.
function showHolding(name) {
  const n = solver.node;
  const box = $('holding-detail');
  if (!n) return;
  const hs = solver.byCell?.get(name) || [];
  if (hs.length === 0) {
    box.replaceChildren(el('p', { class: 'info', text: `${name}: no holding at this node.` }));
    return;
  }
  const head = el('tr', {}, el('th', { text: name }), el('th', { text: 'weight' }),
    ...(n.kind === 'action' ? n.actions.map((a) => el('th', { text: a.action })) : []),
    el('th', { text: 'EV' }), el('th', { text: 'equity' }));
  const rows = hs.map((h) => el('tr', { 'data-holding': h.holding },
    el('td', {}, cardBadge(h.holding.slice(0, 2)), cardBadge(h.holding.slice(2))),
    el('td', { class: 'num', text: h.weight.toFixed(3) }),
    ...(n.kind === 'action' ? h.strategy.map((f) => el('td', { class: 'num', text: pct(f, 1) })) : []),
    el('td', { class: 'num', text: h.ev.toFixed(2) }),
    el('td', { class: 'num', text: pct(h.equity, 1) })));
  box.replaceChildren(el('table', { class: 'holdings' }, el('thead', {}, head), el('tbody', {}, ...rows)));
}

function setupSolver() {
  const grid = $('strategy');
  solver.cells = buildGrid(grid, { interactive: true });
  solver.cells.forEach((cell, i) => {
    cell.prepend(el('div', { class: 'mix' }));
    cell.querySelector('.fill').remove();
    cell.addEventListener('pointerenter', () => { solver.focus = i; showHolding(cell.dataset.cell); });
    cell.addEventListener('focus', () => { solver.focus = i; showHolding(cell.dataset.cell); });
    cell.addEventListener('keydown', (e) => moveInGrid(e, i, solver.cells));
  });
  $('solver-form').addEventListener('submit', startSolve);
  $('solve-stop').addEventListener('click', stopSolve);
  // Backspace goes one step back along the line.
  $('solver-view').addEventListener('keydown', (e) => {
    if (e.key !== 'Backspace' || e.target.closest('input') || !solver.node || solver.line.length === 0) return;
    e.preventDefault();
    browse(solver.line.slice(0, -1));
  });
}

// ---- Views -------------------------------------------------------------------------------

function setupViews() {
  const tabs = [$('tab-equity'), $('tab-solver')];
  const show = (i, focus) => {
    tabs.forEach((t, j) => {
      t.setAttribute('aria-selected', i === j ? 'true' : 'false');
      t.tabIndex = i === j ? 0 : -1;
      $(t.getAttribute('aria-controls')).hidden = i !== j;
    });
    if (focus) tabs[i].focus();
  };
  tabs.forEach((t, i) => {
    t.addEventListener('click', () => show(i));
    t.addEventListener('keydown', (e) => tabKeys(e, i, tabs.length, (j) => show(j, true)));
  });
}

function start() {
  setupViews();
  setupGrid();
  setupRangeText();
  setupDeck();
  heatCells = buildGrid($('heat'), { interactive: false });
  setupSolver();
  drawPlayerTabs();
  choosePlayer(0);
  chooseTarget('board');
  drawDeck(true);
  readRange('random', 1);
  status('ready');
}

start();
