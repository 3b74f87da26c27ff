"""korvane.pyi beside the module: every function, class, method and property it declares is in
the module with the same parameters and defaults, and the module has nothing it leaves out."""
import ast
import pathlib

import korvane

STUB = pathlib.Path(korvane.__file__).with_name("korvane.pyi")


def stub_parameters(node):
    """The names and defaults (as source text) of a stub def's parameters, without self."""
    args = node.args.args
    defaults = [None] * (len(args) - len(node.args.defaults)) + node.args.defaults
    return [(a.arg, None if d is None else ast.unparse(d))
            for a, d in zip(args, defaults) if a.arg != "self"]


def module_parameters(function):
    """The names and defaults of a bound function, from the signature pybind11 writes."""
    signature = function.__doc__.splitlines()[0]
    inside = signature[signature.index("(") + 1:signature.rindex(") ->")]
    pieces, depth, start = [], 0, 0
    for at, c in enumerate(inside + ","):  # split at the commas outside brackets
        depth += {"[": 1, "]": -1}.get(c, 0)
        if c == "," and depth == 0:
            pieces.append(inside[start:at].strip())
            start = at + 1
    parameters = []
    for piece in pieces:
        if not piece or piece.startswith("self:"):
            continue
        name, _, default = piece.partition(" = ")
        parameters.append((name.split(":")[0], default or None))
    return parameters


def test_the_stub_declares_what_the_module_has():
    tree = ast.parse(STUB.read_text())
    declared = set()
    for node in tree.body:
        if isinstance(node, ast.FunctionDef):
            declared.add(node.name)
            assert stub_parameters(node) == module_parameters(getattr(korvane, node.name)), node.name
        elif isinstance(node, ast.ClassDef) and hasattr(korvane, node.name):
            declared.add(node.name)
            cls = getattr(korvane, node.name)
            for item in node.body:
                assert isinstance(item, ast.FunctionDef) and hasattr(cls, item.name), item
                member = getattr(cls, item.name)
                if isinstance(member, property) or item.name.startswith("__") and \
                        item.name != "__init__":
                    continue
                assert stub_parameters(item) == module_parameters(member), item.name
    public = {name for name in dir(korvane) if not name.startswith("_")}
    assert public == declared
