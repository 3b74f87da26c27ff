// The study in a real browser: korvane-hand serve on a free port, headless Chromium on its page.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, request, shot, startServer } from './harness.mjs';

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  const end = await server?.stop();
  // Ctrl-C stops the server cleanly.
  assert.equal(end?.code, 0, end?.err);
});

// Opens the page at 1024 px wide, the narrowest layout it is made for.
async function openStudy() {
  const page = await browser.newPage({ viewport: { width: 1024, height: 900 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(server.url);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'ready');
  return { page, errors };
}

const cellsOn = (page, grid = '#grid') =>
  page.$$eval(`${grid} .cell.on`, (cells) => cells.map((c) => c.dataset.cell));

describe('equity', () => {
  test('AA painted for player 1 against a random player 2: 85.2 %, counted exactly', async () => {
    const { page, errors } = await openStudy();
    await page.click('#grid [data-cell="AA"]');
    await page.waitForSelector('#equity-table[data-exact="true"]');
    // AA against a random hand before the flop wins 85.2 % of the pot (a published figure).
    const equity = await page.textContent('#equity-table tr[data-player="1"] .equity');
    assert.match(equity, /^85\.2\d%/);
    // The pot goes to one of the two: 14.80 % to player 2.
    const other = await page.textContent('#equity-table tr[data-player="2"] .equity');
    assert.match(other, /^14\.80%/);
    assert.equal(await page.inputValue('#range-text'), 'AA');
    await shot(page, 'equity-aa-vs-random');
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('a drag paints every cell it crosses, and a drag from a painted cell erases', async () => {
    const { page } = await openStudy();
    const box = async (name) => page.locator(`#grid [data-cell="${name}"]`).boundingBox();
    const centre = (b) => [b.x + b.width / 2, b.y + b.height / 2];
    const [aa, kk, qq] = [await box('AA'), await box('KK'), await box('QQ')];
    await page.mouse.move(...centre(aa));
    await page.mouse.down();
    await page.mouse.move(...centre(kk), { steps: 4 });
    await page.mouse.move(...centre(qq), { steps: 4 });
    await page.mouse.up();
    await page.waitForFunction(() => document.getElementById('range-text').value === 'QQ+');
    assert.deepEqual(await cellsOn(page), ['AA', 'KK', 'QQ']);
    await page.click('#grid [data-cell="KK"]');
    await page.waitForFunction(() => document.getElementById('range-text').value === 'AA, QQ');
    assert.deepEqual(await cellsOn(page), ['AA', 'QQ']);
    await page.close();
  });

  test('typing a range repaints the grid, weights as part of a cell', async () => {
    const { page } = await openStudy();
    await page.fill('#range-text', 'TT+, AKs, KQo:0.5');
    await page.waitForFunction(() => document.querySelectorAll('#grid .cell.on').length === 7);
    // Rows from the ace down: TT+ is five pairs, AKs above the diagonal, KQo below it.
    assert.deepEqual(await cellsOn(page), ['AA', 'AKs', 'KK', 'KQo', 'QQ', 'JJ', 'TT']);
    const fill = (name) =>
      page.$eval(`#grid [data-cell="${name}"] .fill`, (f) => f.style.height);
    assert.equal(await fill('AKs'), '100%');
    assert.equal(await fill('KQo'), '50%');
    assert.equal(await fill('AKo'), '0%');
    // 30 pairs, 4 suited, 12 offsuit: 46 holdings, weight 40.
    assert.match(await page.textContent('#range-info'), /^46 of 1,326 holdings, weight 40 /);
    // The slider: the best tenth of the holdings against a random hand, as range text.
    await page.fill('#percent', '10');
    await page.waitForFunction(() => /^\d+ of 1,326 holdings \((9|10|11)\./.test(
      document.getElementById('range-info').textContent));
    const top = await page.inputValue('#range-text');
    assert.match(top, /^[^,]*\+/);
    const on = await cellsOn(page);
    assert.ok(on.includes('AA') && on.includes('AKs') && !on.includes('72o'), on.join(' '));
    await page.fill('#range-text', 'TT+, AKx');
    await page.waitForFunction(() => document.getElementById('range-error').textContent !== '');
    assert.match(await page.textContent('#range-error'), /AKx/);
    await page.close();
  });

  test('keyboard: arrows move over the grid, Space paints, the tabs follow the arrows', async () => {
    const { page } = await openStudy();
    await page.focus('#grid [data-cell="AA"]');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => document.getElementById('range-text').value === 'AKs');
    await page.focus('#player-tabs [data-player="1"]');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.getAttribute('#player-tabs [data-player="2"]', 'aria-selected'), 'true');
    assert.equal(await page.inputValue('#range-text'), 'random');
    await page.close();
  });

  test('a flop from the card picker: the hand against the other range', async () => {
    const { page } = await openStudy();
    await page.click('#grid [data-cell="AA"]');
    for (const card of ['Kd', '7c', '2s']) await page.click(`#deck [data-card="${card}"]`);
    assert.equal(await page.inputValue('#board-text'), 'Kd 7c 2s');
    await page.click('#targets [data-target="hand"]');
    for (const card of ['Ah', 'Ac']) await page.click(`#deck [data-card="${card}"]`);
    await page.waitForSelector('#hand-result dl');
    const facts = await page.$$eval('#hand-result dt, #hand-result dd', (e) => e.map((x) => x.textContent));
    const value = (k) => facts[facts.indexOf(k) + 1];
    assert.match(value('hand value'), /One Pair$/);
    assert.match(value('against'), /^random \(1,081 holdings\)$/);
    await page.waitForSelector('#equity-table[data-exact="true"]');
    // The heat map of player 1, whose range is AA alone: its one cell holds the player's equity.
    await page.waitForSelector('#heat [data-cell="AA"][data-equity]');
    const cell = Number(await page.getAttribute('#heat [data-cell="AA"]', 'data-equity'));
    const total = parseFloat(await page.textContent('#equity-table tr[data-player="1"] .equity'));
    assert.ok(Math.abs(cell * 100 - total) < 0.01, `${cell} against ${total}`);
    assert.equal(await page.$$eval('#heat .cell[data-equity]', (c) => c.length), 1);
    // Player 2's map: random's cells, the kings (a set on this flop) above the sevens' pairs.
    await page.click('#player-tabs [data-player="2"]');
    await page.waitForFunction(() => document.querySelectorAll('#heat .cell[data-equity]').length === 169);
    const equityOf = (name) => page.getAttribute(`#heat [data-cell="${name}"]`, 'data-equity').then(Number);
    assert.ok(await equityOf('KK') > await equityOf('QQ'));
    // The outs of AhAc: every card that may come next is counted, 47 of them.
    await page.waitForSelector('#outs .out-cards');
    assert.match(await page.textContent('#outs'), /^\d+ outs of 47 cards/);
    await shot(page, 'flop-kd7c2s');
    await page.close();
  });
});

describe('solver', () => {
  test('a river solve runs with its progress, then its tree is browsed node by node', async () => {
    const { page, errors } = await openStudy();
    await page.click('#tab-solver');
    // The form's spot: QQ+, AK, 76s against JJ-99, AQs, KQs on Td9d6h3c2s, pot 100, stack 400.
    await page.click('#solve');
    await page.waitForSelector('#solver-tree[data-job]', { timeout: 60000 });
    assert.match(await page.textContent('#solve-status'), /^done: \d+ iterations, exploitability \d/);
    // The root: OOP to act, its moves' frequencies over its whole range add up to all of it.
    const shares = async () => (await page.$$eval('#node-actions button', (b) => b.map((x) => x.textContent)))
      .map((t) => parseFloat(t.match(/([\d.]+)%$/)[1]));
    const root = await shares();
    assert.deepEqual(await page.$$eval('#node-actions button', (b) => b.map((x) => x.dataset.move)),
                     ['x', 'b33', 'b75', 'a']);
    assert.ok(Math.abs(root.reduce((a, b) => a + b) - 100) < 0.5, root.join(' '));
    // OOP's grid: the cells of its range, none else.
    assert.deepEqual((await cellsOn(page, '#strategy')).sort(), ['76s', 'AA', 'AKo', 'AKs', 'KK', 'QQ']);
    // A check: IP to act, its grid, and the line so far.
    await page.click('#node-actions [data-move="x"]');
    await page.waitForFunction(() => document.querySelector('#line [data-step="1"]')?.textContent === 'check');
    assert.match(await page.textContent('#node-facts'), /IP to act/);
    assert.ok((await cellsOn(page, '#strategy')).includes('JJ'));
    // A cell's holdings: JJ's six, each with its moves' frequencies adding up to 1.
    await page.hover('#strategy [data-cell="JJ"]');
    const rows = await page.$$eval('#holding-detail tbody tr', (trs) =>
      trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => td.textContent)));
    assert.equal(rows.length, 6);
    const moves = (await shares()).length;
    for (const row of rows) {
      const sum = row.slice(2, 2 + moves).reduce((a, t) => a + parseFloat(t), 0);
      assert.ok(Math.abs(sum - 100) < 0.5, row.join(' '));
    }
    await shot(page, 'solver-river');
    // Backspace goes back along the line, to the root.
    await page.focus('#strategy [data-cell="AA"]');
    await page.keyboard.press('Backspace');
    await page.waitForFunction(() => document.querySelectorAll('#line button').length === 1);
    assert.deepEqual(await shares(), root);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('solve jobs over HTTP', () => {
  test('started, followed to its end, a node asked for, stopped and forgotten', async () => {
    const json = { Host: `127.0.0.1:${server.port}`, 'Content-Type': 'application/json' };
    const body = JSON.stringify({ board: 'Td9d6h3c2s', pot: 40, stack: 100, oop: 'AA, T9, 76s',
                                  ip: 'TT, AT, KQs', bets: '50%, a', raises: 'none' });
    const started = await request(server.port, { method: 'POST', path: '/api/solve', headers: json, body });
    assert.equal(started.status, 202, started.text);
    const path = `/api/solve/${started.json.id}`;
    let job;
    for (let i = 0; i < 200; ++i) {
      job = await request(server.port, { path, headers: json });
      if (job.json.state !== 'running') break;
      await new Promise((r) => setTimeout(r, 25));
    }
    assert.equal(job.json.state, 'done');
    const node = await request(server.port, { path: `${path}?line=x%20b20`, headers: json });
    assert.equal(node.status, 200, node.text);
    assert.equal(node.json.node.line, 'x b20');
    assert.equal(node.json.node.player, 'oop');
    const missing = await request(server.port, { path: `${path}?line=b7`, headers: json });
    assert.equal(missing.status, 400);
    const forgotten = await request(server.port, { method: 'DELETE', path, headers: json });
    assert.equal(forgotten.json.state, 'forgotten');
    assert.equal((await request(server.port, { path, headers: json })).status, 404);
    // A foreign Host is refused here too.
    const foreign = await request(server.port, { path, headers: { Host: 'attacker.example' } });
    assert.equal(foreign.status, 403);
  });
});

describe('safety', () => {
  test('a foreign Host is refused, the loopback names are answered', async () => {
    const foreign = await request(server.port, { headers: { Host: 'attacker.example' } });
    assert.equal(foreign.status, 403);
    assert.match(foreign.json.error, /attacker\.example/);
    for (const host of [`127.0.0.1:${server.port}`, `localhost:${server.port}`, `[::1]:${server.port}`]) {
      const page = await request(server.port, { headers: { Host: host } });
      assert.equal(page.status, 200, host);
      assert.match(page.headers['content-type'], /^text\/html/);
    }
    // The right name on another port is another server.
    const port = await request(server.port, { headers: { Host: `127.0.0.1:${server.port + 1}` } });
    assert.equal(port.status, 403);
  });

  test('posts from another site, bodies over 64 KB and bad JSON are refused', async () => {
    const host = `127.0.0.1:${server.port}`;
    const json = { Host: host, 'Content-Type': 'application/json' };
    const body = JSON.stringify({ range: 'AA' });
    const cross = await request(server.port, { method: 'POST', path: '/api/range', body,
                                               headers: { ...json, Origin: 'http://attacker.example' } });
    assert.equal(cross.status, 403);
    const same = await request(server.port, { method: 'POST', path: '/api/range', body,
                                              headers: { ...json, Origin: `http://${host}` } });
    assert.equal(same.status, 200);
    const big = await request(server.port, { method: 'POST', path: '/api/range', headers: json,
                                             body: JSON.stringify({ range: 'A'.repeat(70000) }) });
    assert.equal(big.status, 413);
    const bad = await request(server.port, { method: 'POST', path: '/api/equity', headers: json,
                                             body: '{"players": ["AA", "random"' });
    assert.equal(bad.status, 400);
    assert.match(bad.json.error, /^the body is no JSON/);
    const card = await request(server.port, { method: 'POST', path: '/api/equity', headers: json,
                                              body: JSON.stringify({ players: ['AA', 'random'], board: 'Kd7x2s' }) });
    assert.equal(card.status, 400);
    assert.match(card.json.error, /^unknown card "7x"/);
    // Only the page's own files are served.
    for (const target of ['/../CMakeLists.txt', '/study/index.html', '/etc/passwd']) {
      const none = await request(server.port, { path: target, headers: { Host: host } });
      assert.equal(none.status, 404, target);
    }
  });
});
