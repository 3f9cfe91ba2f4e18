#!/usr/bin/env python3
"""Fails on mutable state kept outside state objects in the engine's and the game's sources.

It finds, in every .h and .cpp of engine/, foundation/, profile/, input/, match/, services/, ui/, scenes/ and app/:
  - namespace-scope variables (named "name"),
  - static data members ("Class::name"),
  - function-local static and thread_local variables ("Function()::name", "Class::Method()::name"),
that are not constants, and compares them with the allowlist: one line per allowed item, "<file> <name> <reason>".
An item found but not listed fails, and so does a listed item no longer found (its line is to go, so that the list
shrinks as the state moves into state objects).

A constant is never reported: constexpr, or const at the top (const int, const std::string, std::string const), and for
a pointer or a reference const all the way down as well (const char* const; a const char* can be pointed elsewhere, and
a Foo* const or a Foo& hands out a mutable Foo). extern declarations are reported where they are defined, and a static
data member where the class declares it (not where it is defined).

Usage: check_mutable_state.py <source root> <allowlist>
"""
import os
import re
import sys

FOLDERS = ("engine", "foundation", "profile", "input", "match", "services", "ui", "scenes", "app")

TOKEN = re.compile(
    r"""(?P<space>\s+)
      | (?P<comment>//[^\n]*|/\*.*?\*/)
      | (?P<raw>R"(?P<delim>[^(\s]{0,16})\(.*?\)(?P=delim)")
      | (?P<str>(?:u8|[uUL])?"(?:\\.|[^"\\\n])*")
      | (?P<num>\.?\d(?:'?[\w.]|[eEpP][+-])*)
      | (?P<chr>(?:u8|[uUL])?'(?:\\.|[^'\\\n])+')
      | (?P<id>[A-Za-z_]\w*)
      | (?P<punct>::|->|\.\.\.|.)""",
    re.S | re.X,
)
PREPROCESSOR = re.compile(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", re.M)


class Token:
    __slots__ = ("text", "kind", "line")

    def __init__(self, text, kind, line):
        self.text, self.kind, self.line = text, kind, line

    def __repr__(self):
        return self.text


class ParseError(Exception):
    pass


def tokenize(text):
    # Preprocessor lines are blanked (their line breaks kept for the line numbers).
    text = PREPROCESSOR.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    tokens, line = [], 1
    for m in TOKEN.finditer(text):
        kind, piece = m.lastgroup, m.group(0)
        if kind not in ("space", "comment"):
            tokens.append(Token(piece, "literal" if kind in ("raw", "str", "num", "chr") else kind, line))
        line += piece.count("\n")
    return tokens


LITERAL_WORDS = {"true", "false", "nullptr"}
FUNCTION_TAIL = {")", "const", "noexcept", "override", "final", "mutable", "volatile", "&", "&&", "try", "else", "do"}
SKIPPED_STARTS = {
    "using", "typedef", "namespace", "friend", "static_assert", "return", "concept", "template", "operator",
    "class", "struct", "union", "enum", "goto", "break", "continue", "case", "default", "delete", "new", "throw",
    "co_return", "co_await", "co_yield", "asm",
}
SPECIFIERS = {"static", "inline", "constexpr", "constinit", "consteval", "const", "thread_local", "extern", "mutable",
              "volatile", "register", "typename", "unsigned", "signed"}


def strip_attributes(stmt):
    """The statement without leading [[attributes]], alignas(...), access specifiers and template<...> heads."""
    i = 0
    while i < len(stmt):
        t = stmt[i].text
        if t == "[" and i + 1 < len(stmt) and stmt[i + 1].text == "[":
            depth, j = 0, i
            while j < len(stmt):
                depth += {"[": 1, "]": -1}.get(stmt[j].text, 0)
                j += 1
                if depth == 0:
                    break
            i = j
        elif t in ("alignas", "__attribute__") and i + 1 < len(stmt) and stmt[i + 1].text == "(":
            i = skip_group(stmt, i + 1, "(", ")")
        elif t in ("public", "private", "protected") and i + 1 < len(stmt) and stmt[i + 1].text == ":":
            i += 2
        elif t == "template" and i + 1 < len(stmt) and stmt[i + 1].text == "<":
            i = skip_group(stmt, i + 1, "<", ">")
        else:
            break
    return stmt[i:]


def skip_group(stmt, i, opening, closing):
    """The index after the group that opens at stmt[i]; brackets of other kinds are stepped over whole."""
    depth = 0
    while i < len(stmt):
        t = stmt[i].text
        if t == opening:
            depth += 1
        elif t == closing:
            depth -= 1
            if depth == 0:
                return i + 1
        elif t in ("(", "[") and opening == "<":
            i = skip_group(stmt, i, t, ")" if t == "(" else "]") - 1
        i += 1
    return i


def split_top(stmt, separator):
    """Pieces of stmt split at separators outside every (), [], <> and {} group (a {} group is one "{}" token)."""
    pieces, current, depth, angle = [], [], 0, 0
    for t in stmt:
        x = t.text
        if x in ("(", "["):
            depth += 1
        elif x in (")", "]"):
            depth -= 1
        elif depth == 0 and x == "<":
            angle += 1
        elif depth == 0 and x == ">" and angle > 0:
            angle -= 1
        elif depth == 0 and angle == 0 and x == separator:
            pieces.append(current)
            current = []
            continue
        current.append(t)
    pieces.append(current)
    return pieces


def qualified_start(head, k):
    """Where the qualified name ending at head[k] begins: A::B::name goes back over each "A::"."""
    start = k
    while start >= 2 and head[start - 1].text == "::" and head[start - 2].kind == "id":
        start -= 2
    return start


def declarator_parts(decl):
    """(tokens before the name, the name's tokens) of one declarator with the type before it; None when it declares
    no variable (a function, a type alone)."""
    depth = angle = 0
    end = len(decl)
    for i, t in enumerate(decl):
        x = t.text
        if depth == 0 and angle == 0 and x in ("=", "{}"):
            end = i
            break
        if x == "(":
            if depth == 0 and angle == 0:
                # A parenthesis after the name opens parameters (a function) unless what it holds is a value.
                inner = decl[i + 1] if i + 1 < len(decl) else None
                if inner is not None and (inner.kind == "literal" or inner.text in LITERAL_WORDS or
                                          inner.text in ("{}", "-")):
                    end = i
                    break
                return None
            depth += 1
        elif x == ")":
            depth -= 1
        elif x == "[":
            if depth == 0 and angle == 0:
                end = i
                break
            depth += 1
        elif x == "]":
            depth -= 1
        elif depth == 0 and x == "<":
            angle += 1
        elif depth == 0 and x == ">" and angle > 0:
            angle -= 1
    head = decl[:end]
    # The name: the last identifier, with the qualifiers before it (A::B::name).
    k = len(head) - 1
    if k < 0 or head[k].kind != "id" or head[k].text in SPECIFIERS:
        return None
    start = qualified_start(head, k)
    if start >= 1 and head[start - 1].text == "::":
        start -= 1
    return head[:start], head[start:k + 1]


def is_constant(type_tokens):
    # Only the type's own words count: a const inside template arguments (std::map<int, const Mesh*>) does not.
    words, depth = [], 0
    for t in type_tokens:
        if t.text in ("<", "(", "["):
            depth += 1
        elif t.text in (">", ")", "]"):
            depth -= 1
        elif depth == 0:
            words.append(t.text)
    if "constexpr" in words:
        return True
    indirections = [i for i, w in enumerate(words) if w in ("*", "&", "&&")]
    if not indirections:
        return "const" in words
    first, last = indirections[0], indirections[-1]
    pointee_const = "const" in words[:first]
    if words[last] in ("&", "&&"):
        return pointee_const
    return pointee_const and "const" in words[last + 1:]


def variables_of(stmt, scope):
    """[(name tokens, line)] of the variables that are not constants declared by one statement (tokens at the
    statement's own level, a nested {} group being one "{}" token) in a scope of kind "namespace", "class" or
    "function"."""
    stmt = strip_attributes(stmt)
    if not stmt or stmt[0].text in SKIPPED_STARTS:
        return []
    words = [t.text for t in stmt]
    if scope == "function" and words[0] not in ("static", "thread_local"):
        return []
    if scope == "class" and words[0] != "static" and not (words[0] in ("inline", "constexpr") and "static" in words):
        return []
    if scope == "namespace" and words[0] == "extern" and "=" not in words:
        return []
    if "{}" in words and any(w in ("class", "struct", "union", "enum") for w in words[:words.index("{}")]):
        return []  # a type's definition (with, rarely, a variable after it)
    # The specifiers and the type come once, before the first declarator; the others share them.
    found = []
    pieces = split_top(stmt, ",")
    first = declarator_parts(pieces[0])
    if first is None:
        return []
    base, name = first
    # Where the base type ends and the first declarator's own * and & begin.
    cut = len(base)
    while cut > 0 and base[cut - 1].text in ("*", "&", "&&", "const", "volatile"):
        cut -= 1
    base_type = base[:cut]
    if not [t for t in base_type if t.text not in SPECIFIERS]:
        return []  # no type before the name: a call or a macro, not a declaration
    declarators = [(base, name)]
    for piece in pieces[1:]:
        parts = declarator_parts(piece)
        if parts is None:
            continue
        declarators.append((base_type + parts[0], parts[1]))
    for type_tokens, name_tokens in declarators:
        if scope == "namespace" and len(name_tokens) > 1:
            continue  # a static data member's definition: reported where its class declares it
        if not is_constant(type_tokens):
            found.append((name_tokens, name_tokens[-1].line))
    return found


class Scope:
    def __init__(self, kind, name, opened_by):
        self.kind, self.name = kind, name  # kind: namespace, class, function, block, init, enum
        self.opened_by = opened_by  # the statement before its "{"
        self.stmt = []


def function_name(head):
    """The (qualified) name before the parameters of a function definition's head; None when there is none."""
    head = strip_attributes(head)
    i = 0
    while i < len(head):
        t = head[i].text
        if t == "<" and i >= 1 and head[i - 1].text != "operator":
            i = skip_group(head, i, "<", ">")  # template arguments of the return type or of the class
            continue
        if t == "(":
            j = i - 1
            if j >= 1 and head[j - 1].text == "operator":
                return "operator" + head[j].text
            if j >= 0 and head[j].text == ")" and "operator" in [x.text for x in head[:j]]:
                return "operator()"
            if j < 0 or head[j].kind != "id":
                return None
            start = qualified_start(head, j)
            if start >= 1 and head[start - 1].text == "~":
                start -= 1
            return "".join(x.text for x in head[start:j + 1])
        if t == "[":
            i = skip_group(head, i, "[", "]")
            continue
        i += 1
    return None


def classify_brace(scope, head, prev):
    """The kind of the scope a "{" opens, from the statement before it: namespace, class, enum, function (a body),
    block (an if's, a loop's...), or init (a braced initializer)."""
    top = top_level(strip_attributes(head))
    if "namespace" in top and "=" not in top:
        return "namespace"
    if top[:1] == ["extern"] and len(head) == 2 and head[1].kind == "literal":
        return "namespace"
    if scope.kind != "init" and "=" not in top and "(" not in top and top[:1] != ["return"]:
        if "enum" in top:
            return "enum"
        if any(w in top for w in ("class", "struct", "union")):
            return "class"
    p = prev.text if prev is not None else None
    if p == "{}":
        return "function"  # a constructor's body after a braced member initializer: Foo() : a{1} {
    if p == "]":
        # A lambda's capture, unless it closes an array's size (name[3]{...}).
        depth, i = 0, len(head) - 1
        while i >= 0:
            depth += {"]": 1, "[": -1}.get(head[i].text, 0)
            if depth == 0:
                break
            i -= 1
        before = head[i - 1] if i >= 1 else None
        if before is not None and (before.kind == "id" or before.text == "]") and before.text not in ("return",):
            return "init"
        return "function"
    if p in FUNCTION_TAIL or "->" in top:
        if scope.kind in ("function", "block") and p in (")", "else", "do", "try") and "=" not in top \
                and open_parens(head) == 0 and not lambda_in(head):
            return "block"
        return "function"
    if p in (None, ";", ":", "{", "}") and scope.kind in ("function", "block"):
        return "block"
    return "init"


def top_level(head):
    out, depth = [], 0
    for t in head:
        if t.text in ("(", "["):
            if depth == 0:
                out.append(t.text)
            depth += 1
        elif t.text in (")", "]"):
            depth -= 1
        elif depth == 0:
            out.append(t.text)
    return out


def open_parens(head):
    depth = 0
    for t in head:
        depth += {"(": 1, "[": 1, ")": -1, "]": -1}.get(t.text, 0)
    return depth


def lambda_in(head):
    """Whether the statement's last ")" closes a lambda's parameters ([...](...))."""
    depth, i = 0, len(head) - 1
    while i >= 0:
        depth += {")": 1, "(": -1}.get(head[i].text, 0)
        if depth == 0:
            break
        i -= 1
    return i >= 1 and head[i - 1].text == "]"


def scan(text):
    """[(kind, name, line)] of the mutable variables of one file; kind: namespace, member or local."""
    tokens = tokenize(text)
    stack = [Scope("namespace", None, [])]
    found = []

    def enclosing_function():
        for s in reversed(stack):
            if s.kind == "function" and s.name:
                return s.name
        return None

    def class_path():
        return "::".join(s.name for s in stack if s.kind == "class" and s.name)

    def statement_end(scope):
        stmt, scope.stmt = scope.stmt, []
        kind = scope.kind
        if kind == "block":
            kind = "function"
        if kind not in ("namespace", "class", "function"):
            return
        for name_tokens, line in variables_of(stmt, kind):
            name = "".join(t.text for t in name_tokens)
            if kind == "function":
                function = enclosing_function() or "lambda"
                found.append(("local", function + "()::" + name, line))
            elif kind == "class":
                found.append(("member", (class_path() + "::" if class_path() else "") + name, line))
            else:
                found.append(("namespace", name, line))

    for t in tokens:
        scope = stack[-1]
        x = t.text
        if x == "{":
            head = scope.stmt
            kind = classify_brace(scope, head, head[-1] if head else None)
            name = None
            if kind == "class":
                ids = [h.text for h in strip_attributes(head)]
                for key in ("class", "struct", "union"):
                    if key in ids:
                        after = ids[ids.index(key) + 1:]
                        after = [a for a in after if a not in ("final", "alignas")]
                        name = after[0] if after and re.match(r"[A-Za-z_]", after[0]) else None
                        break
            elif kind == "function":
                name = function_name(head) if scope.kind in ("namespace", "class") and open_parens(head) == 0 \
                    and "=" not in top_level(head) else None
                if name and scope.kind == "class" and class_path() and "::" not in name:
                    name = class_path() + "::" + name
            stack.append(Scope(kind, name, head))
        elif x == "}":
            if len(stack) == 1:
                raise ParseError("line %d: a } closes nothing" % t.line)
            closed = stack.pop()
            if closed.stmt:
                statement_end(closed)
            scope = stack[-1]
            head = closed.opened_by
            expression = open_parens(head) > 0 or "=" in top_level(head) or (head and head[0].text == "return")
            if closed.kind in ("namespace", "block") or (closed.kind == "function" and not expression):
                scope.stmt = []
            else:
                scope.stmt = head + [Token("{}", "group", t.line)]
        elif x == ";" and open_parens(scope.stmt) == 0:
            statement_end(scope)
        else:
            scope.stmt.append(t)
    if len(stack) != 1:
        raise ParseError("%d { left open at the end" % (len(stack) - 1))
    return found


def sources(root):
    for folder in FOLDERS:
        base = os.path.join(root, folder)
        for directory, subdirs, files in os.walk(base):
            subdirs.sort()
            for f in sorted(files):
                if f.endswith((".h", ".cpp")):
                    path = os.path.join(directory, f)
                    yield os.path.relpath(path, root).replace(os.sep, "/"), path


def read_allowlist(path):
    allowed, problems = {}, []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(None, 2)
            if len(parts) < 3:
                problems.append("%s:%d: expected \"<file> <name> <reason>\": %s" % (path, number, line))
                continue
            key = (parts[0], parts[1])
            if key in allowed:
                problems.append("%s:%d: %s %s is listed twice" % (path, number, parts[0], parts[1]))
            allowed[key] = number
    return allowed, problems


def main(argv):
    if len(argv) != 3:
        print("check_mutable_state: usage: check_mutable_state.py <source root> <allowlist>", file=sys.stderr)
        return 2
    root, allowlist = argv[1], argv[2]
    if not all(os.path.isdir(os.path.join(root, f)) for f in ("engine", "match")):
        print("check_mutable_state: %s does not hold the game's sources (engine/, match/...)" % root, file=sys.stderr)
        return 1
    allowed, problems = read_allowlist(allowlist)
    found, files = {}, 0
    for relative, path in sources(root):
        files += 1
        with open(path, encoding="utf-8", errors="replace") as f:
            try:
                items = scan(f.read())
            except ParseError as e:
                problems.append("%s: cannot follow its scopes (%s), so its state cannot be checked" % (relative, e))
                continue
        for kind, name, line in items:
            found.setdefault((relative, name), (kind, line))
    kinds = {"namespace": "namespace-scope variable", "member": "static data member",
             "local": "function-local static"}
    new = sorted(k for k in found if k not in allowed)
    gone = sorted(k for k in allowed if k not in found)
    for relative, name in new:
        kind, line = found[(relative, name)]
        problems.append("%s:%d: %s %s is mutable state outside a state object: keep it in one (or make it a "
                        "constant); it is not in the allowlist" % (relative, line, kinds[kind], name))
    for relative, name in gone:
        problems.append("%s:%d: %s %s is no longer in the sources: remove its line" %
                        (allowlist, allowed[(relative, name)], relative, name))
    if problems:
        print("\n".join(problems))
        print("check_mutable_state: %d problems (%d files, %d allowed items)" % (len(problems), files, len(allowed)),
              file=sys.stderr)
        return 1
    print("check_mutable_state: %d files, %d mutable items, each in the allowlist" % (files, len(found)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
