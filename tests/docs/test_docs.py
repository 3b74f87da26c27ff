"""The runnable blocks of the README and the developer guide, run against this build.

A block is runnable when the line before its fence is `<!-- check -->` (or `<!-- check
status=N -->` for a command that must end with status N). In it, a line that starts with `$ `
is a command (a line ending with a backslash goes on on the next one) and the lines after it,
up to the next command, are what it prints on standard output and standard error together. In
the expected text a line `...` stands for any number of lines and `...` inside a line for any
text on that line, for what varies from run to run (timings, paths).

Commands run with bash in a scratch folder where `build` is this build and every other entry of
the source tree is linked, with no standard input, NO_COLOR set and the C.UTF-8 locale, so
`./build/korvane-hand ...` works as written and files a command writes go to the scratch folder.
"""
import difflib
import os
import pathlib
import re
import subprocess
import tempfile

import pytest

SOURCE = pathlib.Path(os.environ.get("KORVANE_SOURCE", pathlib.Path(__file__).parents[2]))
BUILD = pathlib.Path(os.environ.get("KORVANE_BUILD", SOURCE / "build"))
DOCUMENTS = ["README.md", "docs/DEVELOPMENT.md"]

MARKER = re.compile(r"^<!-- check(?: status=(\d+))? -->$")


class Command:
    def __init__(self, document, line, text, expected, status):
        self.document, self.line = document, line
        self.text, self.expected, self.status = text, expected, status

    def __repr__(self):
        return f"{self.document}:{self.line}"


def commands_of(name, text):
    """The commands of every runnable block of a document, with what each must print."""
    lines = text.split("\n")
    found = []
    i = 0
    while i < len(lines):
        marker = MARKER.match(lines[i].strip())
        i += 1
        if not marker:
            continue
        if i >= len(lines) or not lines[i].startswith("```"):
            raise ValueError(f"{name}:{i}: a check marker must stand just above a fenced block")
        status = int(marker.group(1) or 0)
        i += 1
        block_start = i
        body = []
        while i < len(lines) and not lines[i].startswith("```"):
            body.append((i + 1, lines[i]))
            i += 1
        if i == len(lines):
            raise ValueError(f"{name}:{block_start}: the checked block is not closed")
        current = None
        for number, line in body:
            if current and current.text.endswith("\\") and not current.expected:
                current.text += "\n" + line
            elif line.startswith("$ "):
                current = Command(name, number, line[2:], [], status)
                found.append(current)
            elif current is None:
                raise ValueError(f"{name}:{number}: a checked block starts with a command")
            else:
                current.expected.append(line)
    return found


def pattern_of(expected):
    """The regular expression of an expected text: `...` lines and `...` inside lines."""
    parts = []
    for line in expected:
        if line.strip() == "...":
            parts.append(r"(?:[^\n]*\n)*?")
        else:
            parts.append(".*".join(map(re.escape, line.rstrip().split("..."))) + r"\n")
    return re.compile("".join(parts), re.DOTALL)


def matches(expected, printed):
    text = "".join(line.rstrip() + "\n" for line in printed.rstrip("\n").split("\n")) if printed else ""
    return pattern_of(expected).fullmatch(text) is not None


def all_commands():
    found = []
    for name in DOCUMENTS:
        path = SOURCE / name
        if path.exists():
            found += commands_of(name, path.read_text(encoding="utf-8"))
    return found


@pytest.fixture(scope="module")
def scratch():
    with tempfile.TemporaryDirectory(prefix="korvane-docs-") as folder:
        root = pathlib.Path(folder)
        (root / "build").symlink_to(BUILD.resolve())
        for entry in SOURCE.iterdir():
            if entry.name not in ("build", ".git"):
                (root / entry.name).symlink_to(entry.resolve())
        yield root


@pytest.mark.parametrize("command", all_commands(), ids=repr)
def test_block(command, scratch):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(scratch),
           "NO_COLOR": "1", "LC_ALL": "C.UTF-8", "TZ": "UTC"}
    run = subprocess.run(["bash", "-c", command.text], cwd=scratch, env=env,
                         stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True, timeout=120)
    if not matches(command.expected, run.stdout):
        diff = "\n".join(difflib.unified_diff(command.expected, run.stdout.rstrip("\n").split("\n"),
                                              "the document", "the program", lineterm=""))
        pytest.fail(f"{command} prints something else:\n{diff}")
    assert run.returncode == command.status, f"{command} ended with status {run.returncode}"


def test_documents_have_checked_blocks():
    # The README shows at least a game, an equity answer and the Python module at work.
    texts = [c.text for c in all_commands() if c.document == "README.md"]
    assert any("korvane-hand equity" in t for t in texts)
    assert any("build/korvane " in t or "build/korvane\n" in t for t in texts)
    assert any("python3" in t for t in texts)


# The reader of blocks and its patterns, on small texts.

def test_reader_splits_commands_and_outputs():
    text = ("intro\n<!-- check status=2 -->\n```console\n$ echo a \\\n  b\na b\n$ true\n```\n"
            "```console\n$ not checked\n```\n")
    first, second = commands_of("doc", text)
    assert (first.text, first.expected, first.status) == ("echo a \\\n  b", ["a b"], 2)
    assert (second.text, second.expected) == ("true", [])
    with pytest.raises(ValueError):
        commands_of("doc", "<!-- check -->\ntext\n")
    with pytest.raises(ValueError):
        commands_of("doc", "<!-- check -->\n```\n$ echo\n")


@pytest.mark.parametrize("expected, printed, wanted", [
    (["a", "b"], "a\nb\n", True),
    (["a", "b"], "a\nc\n", False),
    (["a"], "a\nb\n", False),
    (["a", "...", "z"], "a\nz\n", True),
    (["a", "...", "z"], "a\nb\nc\nz\n", True),
    (["a", "...", "z"], "a\nb\n", False),
    (["took ... s"], "took 1.25 s\n", True),
    (["took ... s"], "took 1.25 ms\n", False),
    (["x*y (1)"], "x*y (1)\n", True),
    (["x*y (1)"], "xxy 1\n", False),
    ([], "", True),
    ([], "noise\n", False),
    (["trailing"], "trailing   \n", True),
])
def test_patterns(expected, printed, wanted):
    assert matches(expected, printed) is wanted
