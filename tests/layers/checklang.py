#!/usr/bin/env python3
"""Checks the language files in resources/lang against the keys the program translates.

The scan collects every key that reaches Translator::Tr:
- literals at Translator::Tr call sites, at trKeys::tr / trKey and at every wrapper: a function
  or lambda taking a text that it hands to the translator (found by reading its body);
- literals of tables (or functions) marked with a line comment "// translator keys" right
  above them (every literal of the next {...}, adjacent literals joined), or
  "// translator keys: N M" (the N-th and M-th literals, counted from 1, of each inner {...}
  row);
- the texts of the .ui files whose code translates widget texts it reads back (label->text(),
  tabText(i), ...), itself or through a member of a class such as a base class, also those
  marked notr;
- the keys of RUNTIME_KEYS (built at run time).

Checks (each failure names file, line and key):
- every call whose key is an expression is listed in DYNAMIC_SITES;
- every scanned key but those UNCHANGED has an entry in each of the fourteen files
  (--strict; else counted only);
- en.lng has every suffixed key ("N", "W", "P", "G", "0", "1", "234", "5");
- no entry of the fourteen files equals its English text, or has letters but none of its
  language's script, unless same_as_english.txt lists it (with --strict);
- every entry keeps the placeholders and HTML tags of its key's English text;
- no entry has an empty text part, a key or text holding "|", or bad UTF-8.

Usage: checklang.py ROOT [--strict]; checklang.py ROOT --keys OUT.tsv (key, English text, first
use; written whole or not at all); checklang.py ROOT --missing LANG; checklang.py ROOT
--dynamic (the calls whose key is an expression); checklang.py --self-test.
"""

import html
import os
import re
import sys
import tempfile

LANGUAGES = ["en", "ru", "by", "kz", "uz", "uzl", "de", "fr", "es", "esl", "ua", "ro", "lt",
             "pl", "cn"]

# Keys the scan cannot see because the code composes them; every file needs them.
RUNTIME_KEYS = {
    # Text functions add the number-form suffix to these stems.
    **{stem + form: "text functions add the number form to the stem"
       for stem in ("billion", "million", "thousand", "senior", "junior", "euro", "cent",
                    "years", "months", "days", "hour", "hours")
       for form in ("0", "1", "234", "5")},
    **{stem + form: "text functions add the number form to the stem"
       for stem in ("int", "ten", "hundred") for form in ("0", "1", "234", "5")},
    **{month + "G": "text functions add the genitive suffix to the month"
       for month in ("January", "February", "March", "April", "May", "June", "July", "August",
                     "September", "October", "November", "December")},
    **{ordinal + "G": "text functions add the genitive suffix to the ordinal"
       for ordinal in ("first", "second", "third", "fourth", "fifth", "sixth", "seventh",
                       "eighth", "ninth", "tenth", "eleventh", "twelfth", "thirteenth",
                       "fourteenth", "fifteenth", "sixteenth", "seventeenth", "eighteenth",
                       "nineteenth", "twentieth", "twenty-first", "twenty-second",
                       "twenty-third", "twenty-fourth", "twenty-fifth", "twenty-sixth",
                       "twenty-seventh", "twenty-eighth", "twenty-ninth", "thirtieth",
                       "thirty-first")},
}

# Calls whose key is an expression: file and expression, with where the scan finds its keys.
# A new one fails the check until its keys are marked (or listed in RUNTIME_KEYS) and it is
# listed here.
DYNAMIC_SITES = {
    ("src/core/str2.cpp", "QString::fromUtf8(key)"): "case names of the marked switch",
    ("src/designer/modalnewmacro.cpp", "QLatin1String(general[row])"): "marked descriptions",
    ("src/designer/modalnewmacro.cpp", "QLatin1String(look.first)"): "marked language names",
    ("src/designer/pageperiod.cpp", "QString::fromLatin1(format.first)"): "marked formats",
    ("src/designer/sdiobjectsbuttons.cpp", "QLatin1String(spec.key)"): "marked button rows",
    ("src/designer/sdiobjectsembedded.cpp", "country"):
        "the marked embeddedTemplates::Countries",
    ("src/formulas/textfunc.cpp", "stem + QLatin1String(suffix)"): "RUNTIME_KEYS: number forms",
    ("src/formulas/textfunc.cpp", "key"): "word lists, marked or literal at wordList",
    ("src/model/omformbal.cpp", "QString::fromLatin1(header.defaultText)"): "marked headers",
    ("src/projects/modalownbase.cpp", "QLatin1String(archive[i])"): "marked archive periods",
    ("src/projects/sdibases.cpp", "QLatin1String(texts[i])"): "marked button texts",
    ("src/projects/sdiembedded.cpp", "icon"): "marked icon names",
    ("src/runtime/ctrlfilterlink.cpp", "QString::fromLatin1(name)"): "marked month names",
    ("src/runtime/sms/viewformsms.cpp", "name"): "marked gateway field names",
    ("src/runtime/sms/viewformsms.cpp", "field.second"): "marked service field names",
    ("src/widgets/modalnetworkjournal.cpp", "headers.at(column)"): "marked column headers",
    ("src/widgets/modalnewobjform.cpp", "QString::fromUtf8(e.text)"): "marked entries",
    ("src/widgets/modalnewobjform.cpp", "QString::fromUtf8(Entries[row].description)"):
        "marked entries",
}

# Keys shown unchanged in every language: no file needs an entry for them.
UNCHANGED = {
    "исходное значение при создании записи":
        "placeholder of the list-form designer's initial value, Russian in every language",
    "исходное значение фильтра":
        "placeholder of the list-form designer's filter value, Russian in every language",
    "Используется для идентификации пользователя в менеджере баз данных":
        "tooltip of the login of a remote project, Russian in every language",
}
# Numbers and signs (".", "&", "« »", the digits of the calculation page's decimals) read the
# same in every language.
UNCHANGED_RE = re.compile(r"^(?:[\d\s]+|[^\w%]+)$")


def unchanged(key):
    return key in UNCHANGED or bool(UNCHANGED_RE.match(key))


# Entries of the fourteen files that may equal their English text, per language or "*".
SAME_AS_ENGLISH_FILE = "same_as_english.txt"

# The script each language writes in: a translated text that has letters has some of these.
SCRIPTS = {
    **{code: ("Cyrillic", re.compile(r"[\u0400-\u04ff]")) for code in ("ru", "by", "kz", "uz", "ua")},
    **{code: ("Latin", re.compile(r"[A-Za-z\u00c0-\u024f]"))
       for code in ("uzl", "de", "fr", "es", "esl", "ro", "lt", "pl")},
    "cn": ("Han", re.compile(r"[\u3007\u3400-\u9fff\uf900-\ufaff]")),
}
LETTER_RE = re.compile(r"[^\W\d_]")

SUFFIXED_RE = re.compile(r"^[A-Za-z][A-Za-z-]*[a-z-](?:N|W|P|G)$|^[A-Za-z]+[a-z](?:0|1|234|5)$")
PLACEHOLDER_RE = re.compile(r"%\d+|</?[A-Za-z][^<>]*>")
LITERAL_RE = re.compile(r'(?:u8|L|u|U)?"((?:[^"\\\n]|\\.)*)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
MARK_RE = re.compile(r"//\s*translator keys(?::\s*([\d ]+))?[ \t]*$", re.M)

# Accessors whose text, read back from a widget built by a .ui file, goes to the translator,
# and the .ui properties they read.
ACCESSORS = [
    (re.compile(r"item\([^()]*\)->text\(\)"), "item"),
    (re.compile(r"(?<!item\()\b\w+(?:->\w+)*->text\(\)|\btext\(\)"), "text"),
    (re.compile(r"tabText\("), "title"),
    (re.compile(r"toolTip\(\)"), "toolTip"),
    (re.compile(r"placeholderText\(\)"), "placeholderText"),
    (re.compile(r"windowTitle\(\)"), "windowTitle"),
    (re.compile(r"itemText\("), "label"),
]

def strip_comments(text):
    """The text with comments blanked and newlines kept; string literals stay."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == '"' or (c == "'" and not text[i - 1:i].isalnum()):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif c == "R" and text.startswith('R"', i) and not text[i - 1:i].isalnum():
            m = re.match(r'R"([^(]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            end = n if end < 0 else end + len(m.group(1)) + 2
            out.append(text[i:end])
            i = end
        else:
            out.append(c)
            i += 1
    return "".join(out)


def unescape_c(text):
    return (text.encode("latin-1", "backslashreplace").decode("unicode_escape")
            .encode("latin-1", "ignore").decode("utf-8", "replace")
            if "\\" in text else text)


def balanced(text, start):
    """Index just past the bracket closing the one at start, or -1."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = []
    i = start
    n = len(text)
    while i < n:
        c = text[i]
        if c == '"':
            m = LITERAL_RE.match(text, i)
            i = m.end() if m else i + 1
            continue
        if c in pairs:
            stack.append(pairs[c])
        elif c in ")]}":
            if not stack or stack.pop() != c:
                return -1
            if not stack:
                return i + 1
        i += 1
    return -1


def split_top(text, sep=","):
    parts, depth, last, i = [], 0, 0, 0
    while i < len(text):
        c = text[i]
        if c == '"':
            m = LITERAL_RE.match(text, i)
            i = m.end() if m else i + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == sep and depth == 0:
            parts.append(text[last:i])
            last = i + 1
        i += 1
    parts.append(text[last:])
    return parts


WRAPPING_RE = re.compile(r"\b(?:QStringLiteral|QLatin1String|QString::fromUtf8|QString::fromLatin1|"
                         r"QString|QStringView|QByteArrayLiteral)\s*\(")


def literal_keys(arg):
    """The keys an argument expression stands for, or None when it is built at run time."""
    arg = arg.strip()
    while arg.startswith("(") and balanced(arg, 0) == len(arg):
        arg = arg[1:-1].strip()
    parts = split_top(arg, "?")
    if len(parts) == 2:
        branches = split_top(parts[1], ":")
        if len(branches) != 2:
            return None
        keys = []
        for branch in branches:
            found = literal_keys(branch)
            if found is None:
                return None
            keys.extend(found)
        return keys
    if arg.startswith("{") and balanced(arg, 0) == len(arg):
        keys = []
        for item in split_top(arg[1:-1]):
            found = literal_keys(item)
            if found is None:
                return None
            keys.extend(found)
        return keys
    m = WRAPPING_RE.match(arg)
    if m:
        end = balanced(arg, m.end() - 1)
        if end == len(arg):
            return literal_keys(arg[m.end():-1])
        return None
    literals = list(LITERAL_RE.finditer(arg))
    if not literals or LITERAL_RE.sub("", arg).strip():
        return None
    return ["".join(unescape_c(m.group(1)) for m in literals)]


def literal_runs(text):
    """(offset, text) of each run of adjacent string literals, joined as the compiler does."""
    runs = []
    end = -1
    for m in LITERAL_RE.finditer(text):
        value = unescape_c(m.group(1))
        if runs and not text[end:m.start()].strip():
            runs[-1] = (runs[-1][0], runs[-1][1] + value)
        else:
            runs.append((m.start(), value))
        end = m.end()
    return runs


class Scan:
    def __init__(self, root):
        self.root = root
        self.keys = {}  # key -> "file:line" of first use, the first in file and line order
        self.dynamic = []  # (file:line, expression) of calls with a key built at run time

    def add(self, key, where):
        if key not in self.keys or order(where) < order(self.keys[key]):
            self.keys[key] = where

    def sorted(self):
        return sorted(self.keys.items(), key=lambda kv: (order(kv[1]), kv[0]))


def order(where):
    path, _, line = where.partition(":")
    return (path, int(line) if line.isdigit() else 0)


def line_of(text, index):
    return text.count("\n", 0, index) + 1


KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "defined"}
DEFINITION_RE = re.compile(
    r"(?:\b((?:\w+::)?\w+)\s*\(((?:[^()]|\([^()]*\))*)\)\s*(?:const\s*)?(?:override\s*)?\{)|"
    r"(?:\b(\w+)\s*=\s*\[[^\]]*\]\s*\(((?:[^()]|\([^()]*\))*)\)\s*(?:mutable\s*)?"
    r"(?:->\s*[\w:<>*& ]+?\s*)?\{)")


def uses_own_tr(code):
    """Whether tr(...) in this file is the translator's (and not QObject::tr)."""
    return "trKeys" in code or re.search(r"\btr\s*=\s*\[", code)


def find_wrappers(code, known=None):
    """Functions and lambdas of one file that hand a text parameter to the translator, directly
    or through another wrapper: name to (parameter position, whether it is a member, body
    span)."""
    known = dict(known or {})
    wrappers = {}
    while True:
        found = _find_wrappers(code, known)
        if set(found) <= set(wrappers):
            return wrappers
        wrappers.update(found)
        known.update({name: w[0] for name, w in found.items()})


def _find_wrappers(code, known):
    wrappers = {}
    own_tr = "|(?<![\w.>:])tr" if uses_own_tr(code) else ""
    calls = re.compile(r"(?:Translator::Tr|\btrKey%s%s)\s*\(" % (own_tr, "".join(
        "|(?<![\w.>])%s" % re.escape(n) for n in known)))
    for m in DEFINITION_RE.finditer(code):
        name = m.group(1) or m.group(3)
        params = m.group(2) if m.group(1) else m.group(4)
        short = name.split("::")[-1]
        if short in KEYWORDS or not re.search(r"\b(?:char|QString|QStringList|QLatin1String)\b",
                                              params):
            continue
        end = balanced(code, m.end() - 1)
        if end < 0:
            continue
        body = code[m.end():end]
        for index, param in enumerate(split_top(params)):
            words = re.findall(r"\w+", param.split("=")[0])
            if len(words) < 2 or not re.search(r"\b(?:char|QString|QStringList|QLatin1String)\b",
                                               param):
                continue
            pname = words[-1]
            for call in calls.finditer(body):
                cend = balanced(body, call.end() - 1)
                called = re.match(r"[\w:]+", call.group(0)).group(0).split("::")[-1]
                position = known.get(called, 0) if called not in ("Tr", "tr", "trKey") else 0
                args = split_top(body[call.end():cend - 1])
                if position >= len(args):
                    continue
                first = args[position]
                if re.fullmatch(r"\s*(?:[\w:]+\s*\(\s*)*%s(?:\s*\))*\s*" % re.escape(pname), first):
                    wrappers[short] = (index, name if "::" in name else None, (m.end(), end))
    return wrappers


def enclosing(definitions, index):
    """Name of the innermost function definition around index."""
    best = None
    for start, end, name in definitions:
        if start <= index < end and (best is None or start > best[0]):
            best = (start, name)
    return best[1] if best else None


def qualifiers(code):
    """The class and namespace names a file writes before "::"."""
    return set(re.findall(r"\b(\w+)::", code))


def visible(wrappers, code):
    """The wrappers a file can call: qualified members, and unqualified ones of its own classes."""
    names = {}
    classes = qualifiers(code)
    for name, index in wrappers.items():
        names[name] = index
        cls, _, short = name.rpartition("::")
        if cls in classes:
            names.setdefault(short, index)
    return names


def scan_sources(scan, src):
    files = []
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                files.append(os.path.join(folder, name))
    files.sort()
    codes = {}
    global_wrappers = {}
    local_wrappers = {}
    for path in files:
        with open(path, encoding="utf-8") as f:
            raw = f.read()
        codes[path] = (raw, strip_comments(raw))
        local_wrappers[path] = find_wrappers(codes[path][1])

    def shared(path):
        # Members are called as Class::name, or as name in the class's own files; functions of
        # headers from everywhere.
        names = {}
        for name, (index, member, _) in local_wrappers[path].items():
            if member:
                names[member] = index
            elif not path.endswith(".cpp") and name not in ("tr", "trKey"):
                names[name] = index
        return names

    for path in files:
        global_wrappers.update(shared(path))
    # Wrappers of another file's wrappers.
    for path in files:
        local_wrappers[path] = find_wrappers(codes[path][1], visible(global_wrappers, codes[path][1]))
    for path in files:
        global_wrappers.update(shared(path))
    ui_users = {}
    helpers = {}  # functions that translate widget texts read back: name -> accessors
    file_accessors = {}
    for path in files:
        raw, code = codes[path]
        definitions = None
        rel = os.path.relpath(path, scan.root)
        own_tr = uses_own_tr(code)
        names = {"Translator::Tr": 0, "trKey": 0}
        if own_tr:
            names["tr"] = 0
        names.update(visible(global_wrappers, code))
        names.update({n: w[0] for n, w in local_wrappers[path].items()})
        bodies = [w[2] for w in local_wrappers[path].values()]
        # A file's own wrappers may be members called on an object.
        own = sorted(local_wrappers[path], key=len, reverse=True)
        call = re.compile(r"(?<![\w.>:])(?:trKeys::)?(%s)\s*\(%s" % ("|".join(
            re.escape(n) for n in sorted(names, key=len, reverse=True)),
            "|(?<=[.>])(%s)\s*\(" % "|".join(map(re.escape, own)) if own else ""))
        accessors = set()
        for m in call.finditer(code):
            name = m.group(1) or m.group(2)
            # A definition or declaration is no call.
            before = code[max(0, m.start() - 40):m.start()]
            if re.search(r"(?:QString|auto|void)\s+(?:\w+::)?$", before):
                continue
            end = balanced(code, m.end() - 1)
            if end < 0:
                continue
            args = split_top(code[m.end():end - 1])
            index = names[name]
            if index >= len(args):
                continue
            if re.fullmatch(r"\s*(?:const\s+)?[\w:<>]+\s*[*&]+\s*\w+\s*(?:=.*)?", args[index], re.S):
                continue
            keys = literal_keys(args[index])
            where = "%s:%d" % (rel, line_of(code, m.start()))
            if keys is None:
                expression = args[index].strip()
                for pattern, prop in ACCESSORS:
                    if pattern.search(expression):
                        accessors.add(prop)
                        if definitions is None:
                            definitions = [
                                (d.start(), balanced(code, d.end() - 1), d.group(1) or d.group(3))
                                for d in DEFINITION_RE.finditer(code)
                                if (d.group(1) or d.group(3)).split("::")[-1] not in KEYWORDS]
                        helper = enclosing(definitions, m.start())
                        # Members; a file's own functions count through its own accessors.
                        if helper and "::" in helper:
                            helpers.setdefault(helper, set()).add(prop)
                        break
                else:
                    if not any(a <= m.start() < b for a, b in bodies):
                        scan.dynamic.append((where, expression, name))
                continue
            for key in keys:
                scan.add(key, where)
        file_accessors[path] = accessors
        for mark in MARK_RE.finditer(raw):
            start = mark.end()
            brace = code.find("{", start)
            stop = balanced(code, brace)
            if brace < 0 or stop < 0:
                continue
            body = code[brace:stop]
            brace -= start
            fields = [int(f) - 1 for f in (mark.group(1) or "").split()]
            if fields:
                literals = []
                for row in re.finditer(r"\{([^{}]*)\}", body[1:]):
                    found = literal_runs(row.group(1))
                    for position in fields:
                        if position < len(found):
                            literals.append((row.start(1) + 1 + brace + found[position][0],
                                             found[position][1]))
            else:
                literals = [(brace + offset, text) for offset, text in literal_runs(body)]
            for offset, literal in literals:
                scan.add(literal, "%s:%d" % (rel, line_of(code, start + offset)))
    # A .ui file is translated when a source that includes its header translates texts read
    # back, itself or through a helper such as a base class's.
    # A member is called unqualified from its class's files, or from a subclass's when no
    # other class defines a member of that name.
    defined = {}
    for path in files:
        for m in re.finditer(r"\b(\w+)::(\w+)\s*\([^;{]*\)\s*(?:const\s*)?\{", codes[path][1]):
            defined.setdefault(m.group(2), set()).add(m.group(1))
    for path in files:
        code = codes[path][1]
        accessors = set(file_accessors[path])
        classes = qualifiers(code)
        called = set(re.findall(r"(?<![\w:.>])(\w+)\s*\(", code))
        qualified = set(re.findall(r"\b(\w+::\w+)\s*\(", code))
        header = codes.get(os.path.splitext(path)[0] + ".h", ("", ""))[1]
        bases = set(re.findall(r"\bpublic\s+(\w+)", header))
        for helper, props in helpers.items():
            cls, short = helper.split("::")[-2:]
            own = cls in classes or len(defined.get(short, ())) == 1 or cls in bases
            if cls + "::" + short in qualified or (own and short in called):
                accessors |= props
        if accessors:
            for include in re.findall(r'#\s*include\s*"ui_(\w+)\.h"', code):
                ui_users.setdefault(include, set()).update(accessors)
    return ui_users


UI_STRING_RE = re.compile(r'<(property|attribute) name="(\w+)"|<item\b|</item>|'
                          r'<string(?:\s[^>]*)?>(.*?)</string>', re.S)
UI_PROPERTIES = {"text", "title", "toolTip", "placeholderText", "windowTitle", "label"}


def scan_ui(scan, src, ui_users):
    for folder, _, names in sorted(os.walk(src)):
        for name in sorted(names):
            if not name.endswith(".ui"):
                continue
            props = ui_users.get(name[:-3])
            if not props:
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, scan.root)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            current = None
            in_item = 0
            for m in UI_STRING_RE.finditer(text):
                if m.group(1):
                    current = m.group(2)
                elif m.group(0).startswith("<item"):
                    in_item += 1
                elif m.group(0) == "</item>":
                    in_item = max(0, in_item - 1)
                elif m.group(3) is not None and current in UI_PROPERTIES:
                    value = html.unescape(m.group(3))
                    wanted = "item" if in_item and current == "text" and _is_list_item(
                        text, m.start()) else current
                    if value.strip() and wanted in props:
                        scan.add(value, "%s:%d" % (rel, line_of(text, m.start())))
                    current = None


def _is_list_item(text, index):
    """Whether the <string> at index belongs to an <item> of a list or combo box (not to a
    layout item's widget)."""
    item = text.rfind("<item", 0, index)
    widget = text.rfind("<widget", 0, index)
    return item > widget


def scan_keys(root):
    scan = Scan(root)
    src = os.path.join(root, "src")
    ui_users = scan_sources(scan, src)
    scan_ui(scan, src, ui_users)
    for key, reason in RUNTIME_KEYS.items():
        scan.add(key, "tests/layers/checklang.py (%s)" % reason)
    return scan


class LangFile:
    def __init__(self, path):
        self.path = path
        self.entries = {}  # key -> (text, line)
        self.problems = []
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError as error:
            self.problems.append("%s: cannot read: %s" % (path, error))
            return
        if data.startswith(b"\xef\xbb\xbf"):
            data = data[3:]
        for number, raw in enumerate(data.split(b"\n"), 1):
            raw = raw.rstrip(b"\r")
            try:
                line = raw.decode("utf-8")
            except UnicodeDecodeError:
                self.problems.append("%s:%d: bad UTF-8" % (path, number))
                continue
            parts = line.split("|")
            if len(parts) == 1:
                continue
            if len(parts) > 2:
                if not re.fullmatch(r"[-|\s]*", line):
                    self.problems.append("%s:%d: more than one \"|\": %s" % (path, number, line))
                continue
            key, text = parts[0], parts[1].strip()
            if not key or not text:
                self.problems.append("%s:%d: empty key or text: %s" % (path, number, line))
                continue
            self.entries[key] = (text, number)


def load_files(root):
    folder = os.path.join(root, "resources", "lang")
    return {code: LangFile(os.path.join(folder, code + ".lng")) for code in LANGUAGES}


def english(files, key):
    entry = files["en"].entries.get(key)
    return entry[0] if entry else key


def placeholders(text):
    return sorted(m.group(0).lower().replace(" ", "") for m in PLACEHOLDER_RE.finditer(text))


def read_same_as_english(path):
    """(language or "*", key) pairs; each line "language|key|reason" ... uses TAB separators."""
    allowed = set()
    problems = []
    if not os.path.exists(path):
        return allowed, problems
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 3 or not parts[2].strip():
                problems.append("%s:%d: expected language<TAB>key<TAB>reason" % (path, number))
                continue
            allowed.add((parts[0], parts[1]))
    return allowed, problems


def check(root, strict):
    scan = scan_keys(root)
    files = load_files(root)
    errors, missing = [], []
    for lang in files.values():
        errors.extend(lang.problems)
    en = files["en"]
    for key, where in scan.sorted():
        if SUFFIXED_RE.match(key) and key not in en.entries:
            errors.append("%s: en.lng lacks the suffixed key \"%s\" (used at %s)"
                          % (en.path, key, where))
    for code in LANGUAGES[1:]:
        lang = files[code]
        for key, where in scan.sorted():
            if unchanged(key) or key in lang.entries:
                continue
            missing.append("%s: lacks \"%s\" (%s)" % (lang.path, key, where))
    seen = set()
    for where, expression, _ in scan.dynamic:
        site = (where.split(":")[0], expression)
        seen.add(site)
        if site not in DYNAMIC_SITES:
            errors.append("%s: the key \"%s\" is built at run time: mark its table with "
                          "\"// translator keys\" or add its keys to RUNTIME_KEYS, and list the "
                          "call in DYNAMIC_SITES" % (where, expression))
    if os.path.abspath(root) == os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")):
        for site in sorted(set(DYNAMIC_SITES) - seen):
            errors.append("%s: DYNAMIC_SITES lists \"%s\", which is no longer called"
                          % site)
    allowed, problems = read_same_as_english(
        os.path.join(root, "resources", "lang", SAME_AS_ENGLISH_FILE))
    errors.extend(problems)
    same = []
    for code in LANGUAGES:
        lang = files[code]
        for key, (text, number) in lang.entries.items():
            source = english(files, key) if code != "en" else key
            if placeholders(text) != placeholders(source):
                errors.append("%s:%d: \"%s\" does not keep the placeholders and tags of \"%s\""
                              % (lang.path, number, text, source))
            listed = (code, key) in allowed or ("*", key) in allowed or unchanged(key)
            if code != "en" and text == source and not listed:
                same.append("%s:%d: \"%s\" equals its English text" % (lang.path, number, key))
            script = SCRIPTS.get(code)
            bare = PLACEHOLDER_RE.sub("", text)
            if (script and not listed and LETTER_RE.search(bare)
                    and not script[1].search(bare) and text != source):
                same.append("%s:%d: \"%s\" has no letter of the %s script"
                            % (lang.path, number, text, script[0]))
    if strict:
        errors.extend(missing)
        errors.extend(same)
    for line in errors:
        print(line)
    if not strict and (missing or same):
        print("not strict: %d keys missing from the fourteen files, %d entries equal to English "
              "or in another script (--strict fails on them)"
              % (len(missing), len(same)))
    return not errors


def write_keys(root, out):
    scan = scan_keys(root)
    files = load_files(root)
    rows = []
    for key, where in scan.sorted():
        if unchanged(key):
            continue
        rows.append("%s\t%s\t%s\n" % (key, english(files, key), where))
    folder = os.path.dirname(os.path.abspath(out))
    os.makedirs(folder, exist_ok=True)
    handle, temp = tempfile.mkstemp(dir=folder, prefix=".keys-", suffix=".tsv")
    with os.fdopen(handle, "w", encoding="utf-8") as f:
        f.writelines(rows)
    os.chmod(temp, 0o644)
    os.replace(temp, out)
    print("%d keys written to %s" % (len(rows), out))
    return True


def run_check(root, strict):
    import contextlib
    import io
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        passed = check(root, strict)
    return passed, out.getvalue()


def sample(code, key):
    """A stand-in translation of the key in the language's script."""
    return {"Cyrillic": "ж", "Latin": "x", "Han": "字"}[SCRIPTS[code][0]] + key


def self_test():
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "src", "app"))
        os.makedirs(os.path.join(root, "resources", "lang"))
        with open(os.path.join(root, "src", "app", "a.cpp"), "w", encoding="utf-8") as f:
            f.write('#include "ui_a.h"\nusing trKeys::tr;\n'
                    'QString label(const char *key) { return Translator::Tr(QString::fromUtf8(key)); }\n'
                    'void f() {\n'
                    '  Translator::Tr(QStringLiteral("Open"));\n'
                    '  Translator::Tr(x ? QStringLiteral("Yes") : QStringLiteral("No"));\n'
                    '  tr("allN"); label("Save %1"); Translator::Tr(stem + suffix);\n'
                    '  // Translator::Tr(QStringLiteral("Commented"));\n'
                    '  w->setText(Translator::Tr(w->text())); tr("12");\n'
                    '  QObject::tr("Not ours");\n'
                    '}\n'
                    '// translator keys\n'
                    'const char *const rows[] = {"First", "Sec" "ond"};\n'
                    '// translator keys: 2\n'
                    'const Row table[] = {{"name", "Third"}, {"other", "Fourth"}};\n')
        with open(os.path.join(root, "src", "app", "b.cpp"), "w", encoding="utf-8") as f:
            f.write('void g() { QString t = tr("Qt own"); label("Other file"); }\n')
        with open(os.path.join(root, "src", "app", "a.ui"), "w", encoding="utf-8") as f:
            f.write('<ui><widget class="QLabel"><property name="text">'
                    '<string notr="true">From &amp; to</string></property></widget></ui>\n')
        with open(os.path.join(root, "src", "app", "c.ui"), "w", encoding="utf-8") as f:
            f.write('<ui><widget class="QLabel"><property name="text">'
                    '<string>Untranslated form</string></property></widget></ui>\n')
        scan = scan_keys(root)
        expected = {"Open", "Yes", "No", "allN", "Save %1", "First", "Second", "Third", "Fourth",
                    "From & to", "12"}
        found = set(scan.keys) - set(RUNTIME_KEYS)
        assert found == expected, found ^ expected
        assert scan.keys["Open"] == "src/app/a.cpp:5", scan.keys["Open"]
        assert scan.keys["From & to"] == "src/app/a.ui:1", scan.keys["From & to"]
        assert [d[1] for d in scan.dynamic] == ["stem + suffix"], scan.dynamic
        DYNAMIC_SITES[("src/app/a.cpp", "stem + suffix")] = "test"
        needed = sorted(k for k in found | set(RUNTIME_KEYS) if not unchanged(k))
        lang = os.path.join(root, "resources", "lang")
        for code in LANGUAGES:
            with open(os.path.join(lang, code + ".lng"), "w", encoding="utf-8") as f:
                if code == "en":
                    f.write("----------\n")
                    f.writelines("%s|%s\n" % (k, k[:-1]) for k in needed if SUFFIXED_RE.match(k))
                else:
                    f.writelines("%s|%s\n" % (k, sample(code, k)) for k in needed)
        passed, report = run_check(root, True)
        assert passed, report
        del DYNAMIC_SITES[("src/app/a.cpp", "stem + suffix")]
        passed, report = run_check(root, False)
        assert not passed and "a.cpp:7: the key \"stem + suffix\" is built at run time" in report
        DYNAMIC_SITES[("src/app/a.cpp", "stem + suffix")] = "test"
        # Broken entries fail even when the strict checks are off.
        with open(os.path.join(lang, "de.lng"), "ab") as f:
            f.write(b"Bad|\xff\nTwo|a|b\nEmpty|\n|Leer\nSave %1|Speichern\n"
                    b"<b>%1</b> of %2|%2: <i>%1</i>\n")
        passed, report = run_check(root, False)
        assert not passed
        first = len(needed) + 1
        for offset, needle in enumerate(("bad UTF-8", "more than one \"|\"", "empty key or text",
                                         "empty key or text", "does not keep", "does not keep")):
            line = [l for l in report.splitlines() if "de.lng:%d: " % (first + offset) in l]
            assert line and needle in line[0], (needle, report)
        # A missing key, an entry equal to English and a missing suffixed English key.
        with open(os.path.join(lang, "de.lng"), "w", encoding="utf-8") as f:
            f.writelines("%s|%s\n" % (k, sample("de", k)) for k in needed)
        with open(os.path.join(lang, "ru.lng"), "w", encoding="utf-8") as f:
            f.write("Open|Open\n")
        with open(os.path.join(lang, "en.lng"), "w", encoding="utf-8") as f:
            f.write("----------\n")
        passed, report = run_check(root, False)
        assert not passed and "en.lng lacks the suffixed key \"allN\" (used at src/app/a.cpp:7)" \
            in report, report
        assert "ru.lng: lacks" not in report, report
        passed, report = run_check(root, True)
        assert "ru.lng: lacks \"Yes\" (src/app/a.cpp:6)" in report, report
        assert "ru.lng:1: \"Open\" equals its English text" in report, report
        with open(os.path.join(lang, "uz.lng"), "a", encoding="utf-8") as f:
            f.write("Yes|Ha\nNo|Йўқ\n")
        passed, report = run_check(root, True)
        assert "uz.lng:%d: \"Ha\" has no letter of the Cyrillic script" % (len(needed) + 1) \
            in report, report
        assert "Йўқ" not in report, report
        with open(os.path.join(lang, SAME_AS_ENGLISH_FILE), "w", encoding="utf-8") as f:
            f.write("# language, key, reason\nru\tOpen\tthe same word\n*\tYes\t\n")
        passed, report = run_check(root, True)
        assert "equals its English" not in report, report
        assert SAME_AS_ENGLISH_FILE + ":3: expected" in report, report
        # The key list: English text from en.lng, first use, no unchanged keys.
        out = os.path.join(root, "out", "keys.tsv")
        with open(os.path.join(lang, "en.lng"), "w", encoding="utf-8") as f:
            f.write("allN|all\n")
        with contextlib_quiet():
            write_keys(root, out)
        with open(out, encoding="utf-8") as f:
            rows = f.read().splitlines()
        assert "allN\tall\tsrc/app/a.cpp:7" in rows, rows
        assert "Open\tOpen\tsrc/app/a.cpp:5" in rows, rows
        assert not any(r.startswith("12\t") for r in rows), rows
    print("self-test passed")
    return True


def contextlib_quiet():
    import contextlib
    import io
    return contextlib.redirect_stdout(io.StringIO())


def main(argv):
    if "--self-test" in argv:
        return 0 if self_test() else 1
    if not argv:
        print(__doc__)
        return 2
    root = argv[0]
    if "--keys" in argv:
        return 0 if write_keys(root, argv[argv.index("--keys") + 1]) else 1
    if "--missing" in argv:
        code = argv[argv.index("--missing") + 1]
        scan = scan_keys(root)
        lang = load_files(root)[code]
        for key, where in scan.sorted():
            if not unchanged(key) and key not in lang.entries:
                print("%s\t%s" % (key, where))
        return 0
    if "--dynamic" in argv:
        for where, expression, name in scan_keys(root).dynamic:
            print("%s\t%s\t%s" % (where, expression, name))
        return 0
    strict = "--strict" in argv
    return 0 if check(root, strict) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
