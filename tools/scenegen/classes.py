"""What the C++ code offers to scene files, read from the sources.

The scene loader refuses a component of an unregistered class or a field the class does not
describe, so the generator asks this index before it writes a component, a field or a button
binding: content for classes still being written is left out (and reported) until they are in
the build.
"""

import re
from pathlib import Path

_COMPONENT = re.compile(r"FC_COMPONENT\(\s*(\w+)\s*,\s*(?:fc::)?(\w+)\s*\)")
_DESCRIBE = re.compile(r"void\s+(\w+)::describe\w*\(\s*(?:fc::)?ClassBuilder<\s*\w+\s*>\s*&\s*\w*\s*\)")
_FIELD = re.compile(r"\.(?:field|property)\(\s*\"([^\"]+)\"")
_OP = re.compile(r"\.op\(\s*\"([^\"]+)\"")
_REGISTER = re.compile(r"registerClass<\s*(?:fc::)?(\w+)\s*>")
# Shared field and operation lists: a header's `void name(fc::ClassBuilder<T>& c, ...)` helper;
# a describe body that calls it gets its fields, its operations and the field names passed in.
_HELPER = re.compile(r"(?:static\s+)?void\s+(\w+)\(\s*(?:fc::)?ClassBuilder<\s*T\s*>\s*&\s*c\b")


class ClassIndex:
    def __init__(self, src: Path):
        self.base = {}
        self.fields = {}
        self.ops = {}
        self.registered = set()
        helpers = {}
        for path in sorted(src.rglob("*.h")):
            text = path.read_text(errors="replace")
            for m in _COMPONENT.finditer(text):
                self.base[m.group(1)] = m.group(2)
            for m in _HELPER.finditer(text):
                body = _body(text, m.end())
                helpers[m.group(1)] = (set(_FIELD.findall(body)), set(_OP.findall(body)))
        for path in sorted(src.rglob("*.cpp")):
            text = path.read_text(errors="replace")
            self.registered.update(_REGISTER.findall(text))
            for m in _DESCRIBE.finditer(text):
                body = _body(text, m.end())
                self.fields.setdefault(m.group(1), set()).update(_FIELD.findall(body))
                self.ops.setdefault(m.group(1), set()).update(_OP.findall(body))
                for name, (fields, ops) in helpers.items():
                    for call in re.finditer(r"\b%s\(([^;]*)\);" % name, body):
                        self.fields[m.group(1)] |= fields | set(re.findall(r'"([^"]+)"',
                                                                           call.group(1)))
                        self.ops[m.group(1)] |= ops

    def _chain(self, cls):
        while cls and cls not in ("Component",):
            yield cls
            cls = self.base.get(cls)

    def has(self, cls):
        return cls in self.registered

    def all_fields(self, cls):
        out = set()
        for c in self._chain(cls):
            out |= self.fields.get(c, set())
        return out

    def has_op(self, cls, op):
        return any(op in self.ops.get(c, set()) for c in self._chain(cls))


def _body(text, start):
    """The brace-balanced body that starts at the first '{' after `start`."""
    i = text.find("{", start)
    if i < 0:
        return ""
    depth = 0
    for j in range(i, len(text)):
        if text[j] == "{":
            depth += 1
        elif text[j] == "}":
            depth -= 1
            if depth == 0:
                return text[i : j + 1]
    return text[i:]
