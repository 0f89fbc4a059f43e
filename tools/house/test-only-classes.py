#!/usr/bin/env python3
"""Names the classes of the program that only its tests make.

A class of the program is one defined at namespace scope in a file of src/.
The program makes it when code of src/ outside the class's own files (those
named after it) makes one:

  new X, X x(...), X x;, X x{...}, X(...), X{...}, a member X m_x;, a
  by-value parameter or result, make_unique<X> and other templates over X,
  a .ui form's widget of class X, a subclass that the program makes, or a
  static or registered factory: X's own files make one, and code elsewhere
  in src/ calls X::something or takes &X::something.

Plain structs and classes with only static members are reached when code of
src/ outside their own files names them at all: they are values carried by
other classes or holders of functions.

A class that tests/, bench/ or tools/ make (by the same forms, anywhere
there) and the program never makes is constructed only by tests. Each such
class must stand in test-only-classes.txt as "Name: why the program never
makes it"; the check also refuses a listed class that the program now makes
or that no longer exists, so the list stays true.

Usage: test-only-classes.py [--root DIR] [--list FILE] [--unmade] [--why NAME...]
  --unmade  also print the classes that nothing makes at all (a guide to
            code that nothing reaches; not a failure).
  --why     print where the program makes each named class, and stop.
Exits 1 when a class is missing from the list or a listed one is stale.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TEST_TOPS = ('tests', 'bench', 'tools')
SOURCE_ENDINGS = ('.cpp', '.h')

KEYWORDS = {
    'alignas', 'alignof', 'auto', 'bool', 'break', 'case', 'catch', 'char', 'class', 'const',
    'constexpr', 'const_cast', 'continue', 'decltype', 'default', 'delete', 'do', 'double',
    'dynamic_cast', 'else', 'enum', 'explicit', 'extern', 'false', 'final', 'float', 'for',
    'friend', 'goto', 'if', 'inline', 'int', 'long', 'mutable', 'namespace', 'new', 'noexcept',
    'nullptr', 'operator', 'override', 'private', 'protected', 'public', 'register',
    'reinterpret_cast', 'return', 'short', 'signed', 'sizeof', 'static', 'static_assert',
    'static_cast', 'struct', 'switch', 'template', 'this', 'throw', 'true', 'try', 'typedef',
    'typeid', 'typename', 'union', 'unsigned', 'using', 'virtual', 'void', 'volatile', 'while',
    'signals', 'slots', 'Q_SIGNALS', 'Q_SLOTS', 'emit', 'Q_EMIT',
}
# Templates over X that hold, cast, look up or describe an X without making one.
NOT_MAKING_TEMPLATES = {
    'QPointer', 'QWeakPointer', 'qobject_cast', 'qgraphicsitem_cast', 'dynamic_cast',
    'static_cast', 'reinterpret_cast', 'const_cast', 'findChild', 'findChildren',
    'qvariant_cast', 'value', 'canConvert', 'fromValue', 'qRegisterMetaType', 'qMetaTypeId',
    'fromType', 'is_base_of', 'is_same', 'is_convertible', 'staticMetaObject', 'type_info',
    'qSwap', 'isType', 'optionalCast', 'itemCast', 'typeId', 'QMetaTypeId',
}

# Templates that hold an X made elsewhere (by new X or make_unique<X>).
HOLDING_TEMPLATES = {
    'unique_ptr', 'shared_ptr', 'weak_ptr', 'QSharedPointer', 'QScopedPointer', 'QPointer',
    'QWeakPointer',
}

TOKEN = re.compile(r'[A-Za-z_]\w*|::|->|\S')


def strip_code(text):
    """The text with comments, string and character literals and preprocessor
    lines blanked (newlines kept, so that line numbers stay)."""
    out = []
    i = 0
    n = len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == '#':
            # A preprocessor line, with its continuations.
            while i < n and text[i] != '\n':
                if text[i] == '\\' and i + 1 < n and text[i + 1] == '\n':
                    out.append('\n')
                    i += 2
                    continue
                i += 1
            continue
        if c == '\n':
            out.append(c)
            at_line_start = True
            i += 1
            continue
        if c in ' \t':
            out.append(c)
            i += 1
            continue
        at_line_start = False
        if text.startswith('//', i):
            while i < n and text[i] != '\n':
                i += 1
            continue
        if text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            out.append('\n' * text.count('\n', i, end))
            i = end
            continue
        if c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                close = ')' + m.group(1) + '"'
                end = text.find(close, i)
                end = n if end < 0 else end + len(close)
                out.append(' "" ' + '\n' * text.count('\n', i, end))
                i = end
                continue
        if c in '"\'':
            # A digit separator (1'000) is not a literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(' "" ')
            i = j + 1
            continue
        out.append(c)
        i += 1
    return ''.join(out)


def tokens(code):
    return [m.group(0) for m in TOKEN.finditer(code)]


def token_line(code, index):
    """The line of the token of that index in the code."""
    for number, m in enumerate(TOKEN.finditer(code)):
        if number == index:
            return code.count('\n', 0, m.start()) + 1
    return 0


def class_definitions(code):
    """(name, kind, bases, body tokens, namespaces, body span) of each class
    or struct defined at namespace scope (not nested, not local)."""
    toks = tokens(code)
    found = []
    scopes = []          # 'ns', 'class' or 'other' for each open brace
    pending = None       # what the next '{' opens
    i = 0
    while i < len(toks):
        t = toks[i]
        if t == 'namespace':
            j = i + 1
            while j < len(toks) and toks[j] not in ('{', ';', '='):
                j += 1
            if j < len(toks) and toks[j] == '{':
                names = [w for w in toks[i + 1:j] if w != '::']
                pending = ('ns', names or [''])
                i = j
                continue
        if t in ('class', 'struct') and (i == 0 or toks[i - 1] not in ('enum', 'friend', '<', ',')):
            # Name: the last identifier before the base list or the body.
            j = i + 1
            name = None
            angle = 0
            while j < len(toks) and toks[j] not in ('{', ';', ':', '(', ')', '=', '>', ','):
                if toks[j] == '<':
                    break
                if re.match(r'[A-Za-z_]', toks[j]) and toks[j] not in ('final', 'alignas'):
                    name = toks[j]
                j += 1
            if j < len(toks) and toks[j] == '<':
                # A specialisation: class X<T> {...}; skip its arguments.
                angle = 1
                j += 1
                while j < len(toks) and angle:
                    angle += {'<': 1, '>': -1}.get(toks[j], 0)
                    j += 1
            bases = []
            if j < len(toks) and toks[j] == ':':
                k = j + 1
                while k < len(toks) and toks[k] not in ('{', ';'):
                    if re.match(r'[A-Za-z_]', toks[k]) and toks[k] not in KEYWORDS:
                        if k == 0 or toks[k - 1] != '::' or toks[k - 2] in ('vq', 'QtAV'):
                            bases.append(toks[k])
                    k += 1
                j = k
            if j < len(toks) and toks[j] == '{' and name:
                if all(s[0] == 'ns' for s in scopes):
                    pending = ('class', (name, t, bases))
                else:
                    pending = ('other', None)
                i = j
                continue
        if t == '{':
            kind, info = pending if pending else ('other', None)
            pending = None
            scopes.append((kind, info))
            if kind == 'class':
                chain = [w for s in scopes[:-1] for w in s[1]]
                found.append([info[0], info[1], info[2], i, None, chain])
        elif t == '}':
            if scopes:
                kind = scopes.pop()[0]
                if kind == 'class':
                    for entry in reversed(found):
                        if entry[4] is None:
                            entry[4] = i
                            break
        elif t == ';':
            pending = None
        i += 1
    result = []
    for name, kind, bases, start, end, chain in found:
        end = end if end is not None else len(toks)
        result.append((name, kind, bases, toks[start + 1:end], chain, (start, end)))
    return result


def free_functions(toks):
    """Names of the functions declared or defined at namespace scope."""
    names = set()
    scopes = []
    pending_ns = False
    for i, t in enumerate(toks):
        if t == 'namespace':
            pending_ns = True
        elif t == '{':
            scopes.append('ns' if pending_ns else 'other')
            pending_ns = False
        elif t == '}':
            if scopes:
                scopes.pop()
        elif t == ';':
            pending_ns = False
        elif (t == '(' and i >= 2 and all(s == 'ns' for s in scopes)
              and re.match(r'[A-Za-z_]', toks[i - 1]) and toks[i - 1] not in KEYWORDS
              and (re.match(r'[A-Za-z_]', toks[i - 2]) or toks[i - 2] in ('*', '&', '>'))
              and toks[i - 2] not in ('return', 'new', 'delete', 'throw', 'case')):
            names.add(toks[i - 1])
    return names


def alias_names(toks, known):
    """using A = X<...>; and typedef X<...> A; of the known classes: A -> X."""
    found = {}
    for i, t in enumerate(toks):
        if t == 'using' and i + 3 < len(toks) and toks[i + 2] == '=':
            j = i + 3
            while j + 1 < len(toks) and toks[j + 1] == '::':
                j += 2
            if toks[j] in known:
                found[toks[i + 1]] = toks[j]
        elif t == 'typedef':
            j = i + 1
            while j + 1 < len(toks) and toks[j + 1] == '::':
                j += 2
            if j < len(toks) and toks[j] in known:
                k = j + 1
                while k < len(toks) and toks[k] != ';':
                    k += 1
                if re.match(r'[A-Za-z_]', toks[k - 1]):
                    found[toks[k - 1]] = toks[j]
    return found


def namespace_names(code):
    toks = tokens(code)
    return {toks[i + 1] for i, t in enumerate(toks[:-1]) if t == 'namespace'}


ACCESS = ('public', 'private', 'protected', 'signals', 'slots', 'Q_SIGNALS', 'Q_SLOTS')
MACROS = ('Q_OBJECT', 'Q_GADGET', 'Q_NAMESPACE')
STATIC_STARTS = ('static', 'using', 'typedef', 'enum', 'friend', 'class', 'struct', 'template',
                 'constexpr', 'Q_ENUM', 'Q_ENUMS', 'Q_DISABLE_COPY', 'Q_DECLARE_FLAGS', 'Q_FLAG')


def is_plain(name, kind, bases, body):
    """A struct without bases or virtual functions, or a class whose members
    are all static (types, enums and a private constructor beside them)."""
    depth = 0
    statement = []
    members_static = True
    has_virtual = False
    access = 'public' if kind == 'struct' else 'private'
    for index, t in enumerate(body):
        if depth == 0 and not statement:
            if t in ACCESS:
                access = t
                continue
            if t == ':' or t in MACROS:
                has_virtual = has_virtual or t == 'Q_OBJECT'
                continue
        if t in ('{', '('):
            depth += 1
        elif t in ('}', ')'):
            depth -= 1
        statement.append(t)
        if t == 'virtual':
            has_virtual = True
        if depth == 0 and t == ')' and re.match(r'Q_[A-Z_]+$', statement[0]) and statement[1:2] == ['(']:
            # A Qt macro such as Q_DECLARE_TR_FUNCTIONS(X) stands without ';'.
            statement = []
            continue
        if depth or t not in (';', '}'):
            continue
        # A '}' ends a statement only where no ';' follows (a function's body).
        if t == '}' and index + 1 < len(body) and body[index + 1] == ';':
            continue
        first = statement[0]
        own_constructor = first in (name, '~', 'explicit') and access == 'private'
        if first not in STATIC_STARTS and first not in (';',) and not own_constructor:
            members_static = False
        statement = []
    if kind == 'struct' and not bases and not has_virtual:
        return True
    return members_static


def read_code(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return strip_code(f.read())


def files_under(root, top, endings):
    base = os.path.join(root, top)
    for folder, dirs, names in os.walk(base):
        dirs[:] = sorted(d for d in dirs if not d.startswith('build') and d != 'node_modules')
        for name in sorted(names):
            if name.endswith(endings):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, '/'), path


def stem(rel):
    return os.path.splitext(os.path.basename(rel))[0]


class Uses:
    """What one file does with the classes it names."""

    def __init__(self):
        self.makes = set()       # names it makes
        self.statics = set()     # names it calls X::f or takes &X::f of
        self.names = set()       # names it names at all
        self.first = {}          # name -> index of the first token making it
        self.calls = set()       # every name it calls, name(

    def make(self, name, index):
        self.makes.add(name)
        self.first.setdefault(name, index)


def scan_uses(toks, known, namespaces, aliases, uses, bodies=()):
    """Notes in uses what the tokens make and name; bodies are the spans of
    the classes defined there, inside which a class's own name (its
    constructors) makes nothing."""
    n = len(toks)
    uses.calls.update(toks[i - 1] for i, t in enumerate(toks) if t == '(' and i)
    for i, t in enumerate(toks):
        if t not in known:
            if t not in aliases:
                continue
            t = aliases[t]
        elif any(name == t and start < i < end for name, start, end in bodies):
            continue
        prev = toks[i - 1] if i else ''
        # vq::X and vq::ns::X name X; Outer::X is another (nested) class.
        k = i
        while k >= 2 and toks[k - 1] == '::' and toks[k - 2] in namespaces:
            k -= 2
        if k >= 1 and toks[k - 1] == '::':
            continue
        prev = toks[k - 1] if k else ''
        j = i + 1
        if j < n and toks[j] == '<':
            # X<...> of a class template: what follows its arguments.
            depth = 0
            while j < n:
                depth += {'<': 1, '>': -1}.get(toks[j], 0)
                j += 1
                if depth == 0 or toks[j - 1] in (';', '{', '}'):
                    break
        nxt = toks[j] if j < n else ''
        after = toks[j + 1] if j + 1 < n else ''
        if prev in ('class', 'struct', 'friend', 'enum', '~', '.', '->', 'using', 'public', 'protected',
                    'private', 'virtual'):
            if prev == 'using':
                uses.names.add(t)
            continue
        uses.names.add(t)
        if nxt == '::':
            if after != t and after != '~':
                uses.statics.add(t)
            continue
        if prev == ':' and k >= 2 and toks[k - 2] == ')':
            # A constructor's first initialiser: its base, made with the
            # subclass only.
            continue
        if prev == 'new':
            uses.make(t, i)
        elif nxt in ('(', '{'):
            uses.make(t, i)
        elif re.match(r'[A-Za-z_]', nxt) and nxt not in KEYWORDS and after in (';', '(', '{', '=', ',', ')', '[', ':'):
            uses.make(t, i)
        elif prev in ('<', ',') and nxt in ('>', ','):
            template, close = enclosing_template(toks, k, j)
            if template in HOLDING_TEMPLATES:
                # QSharedPointer<X>::create makes one; a holder alone does not.
                if close + 2 < n and toks[close + 1] == '::' and toks[close + 2] == 'create':
                    uses.make(t, i)
            elif template and template not in NOT_MAKING_TEMPLATES:
                uses.make(t, i)


def enclosing_template(toks, start, end):
    """The name of the template whose argument list holds the tokens from
    start to end, and the index of the list's closing '>'."""
    depth = 0
    k = start - 1
    while k >= 0:
        if toks[k] == '>':
            depth += 1
        elif toks[k] == '<':
            if depth == 0:
                break
            depth -= 1
        elif toks[k] in (';', '{', '}', '('):
            return None, None
        k -= 1
    if k <= 0:
        return None, None
    depth = 0
    close = end
    while close < len(toks):
        if toks[close] == '<':
            depth += 1
        elif toks[close] == '>':
            if depth == 0:
                break
            depth -= 1
        elif toks[close] in (';', '{', '}'):
            break
        close += 1
    return toks[k - 1], close


FORM_WIDGET = re.compile(r'<widget\s+class="(?:vq::)?(\w+)"')


def analyse(root):
    classes = {}   # name -> dict(kind, bases, plain, files)
    codes = {}
    texts = {}
    bodies = {}
    namespaces = set()
    qualifiers = set()
    for rel, path in files_under(root, 'src', SOURCE_ENDINGS):
        code = read_code(path)
        texts[rel] = code
        codes[rel] = tokens(code)
        bodies[rel] = []
        for name, kind, bases, body, chain, span in class_definitions(code):
            bodies[rel].append((name,) + span)
            if not chain or chain[0] != 'vq':
                continue
            qualifiers.update(chain)
            entry = classes.setdefault(name, {'bases': set(), 'plain': True, 'files': set()})
            entry['bases'].update(bases)
            entry['plain'] = entry['plain'] and is_plain(name, kind, bases, body)
            entry['files'].add(rel)
    known = set(classes)
    # Only the program's own namespaces qualify its classes (Ui::X is a form).
    namespaces = qualifiers
    aliases = {}
    for toks in codes.values():
        aliases.update(alias_names(toks, known))

    def own_files(name):
        own = set()
        for rel in codes:
            s = stem(rel)
            if s == name:
                own.add(rel)
            elif s.startswith(name) and s[len(name):len(name) + 1].isupper():
                # A file of a class split by concern (MainWindowOpen.cpp).
                if re.search(r'(?m)^\S.*\b%s::~?\w+\s*\(' % re.escape(name), texts[rel]):
                    own.add(rel)
        return own

    per_file = {}
    for rel, toks in codes.items():
        uses = Uses()
        scan_uses(toks, known, namespaces, aliases, uses, bodies[rel])
        per_file[rel] = uses
    for rel, path in files_under(root, 'src', ('.ui',)):
        uses = per_file.setdefault(rel, Uses())
        with open(path, encoding='utf-8', errors='replace') as f:
            for m in FORM_WIDGET.finditer(f.read()):
                if m.group(1) in known:
                    uses.make(m.group(1), None)
                    uses.names.add(m.group(1))

    def where(rel, uses, name):
        index = uses.first.get(name)
        if index is None or rel not in texts:
            return rel
        return '%s:%d' % (rel, token_line(texts[rel], index))

    # A made subclass makes its bases.
    def close_over_bases(names, noted):
        grown = set(names)
        changed = True
        while changed:
            changed = False
            for name in sorted(grown):
                for base in classes.get(name, {}).get('bases', ()):
                    if base in classes and base not in grown:
                        grown.add(base)
                        noted.setdefault(base, 'its subclass %s is made' % name)
                        changed = True
        return grown

    own_of = {name: own_files(name) for name in sorted(known)}
    owners = {}
    for name, own in own_of.items():
        for rel in own:
            owners.setdefault(rel, set()).add(name)

    # Which files make, call X:: of, and name each class.
    makers_of, statics_of, namers_of = {}, {}, {}
    for rel, u in sorted(per_file.items()):
        for index, names in ((makers_of, u.makes), (statics_of, u.statics), (namers_of, u.names)):
            for name in names:
                index.setdefault(name, []).append(rel)

    def program_reasons(dead_files):
        """Where the program makes each class, from the files of src/ less
        dead_files (those of classes the program never makes)."""
        reasons = {}
        for name in sorted(known):
            own = own_of[name]

            def outside(index):
                return [rel for rel in index.get(name, ()) if rel not in own and rel not in dead_files]

            makers = outside(makers_of)
            if makers:
                reasons[name] = '%s: makes one' % where(makers[0], per_file[makers[0]], name)
                continue
            inside = next((rel for rel in sorted(own) if rel in per_file and name in per_file[rel].makes), None)
            callers = outside(statics_of)
            caller = callers[0] if callers else None
            if inside and not caller:
                # A free function of its own header that makes one.
                factories = set()
                for rel in own:
                    if rel.endswith('.h'):
                        factories |= free_functions(codes[rel])
                caller = next((rel for rel, u in sorted(per_file.items())
                               if rel not in own and rel not in dead_files and factories & u.calls), None)
            if inside and caller:
                reasons[name] = '%s: calls its factory (%s makes one)' % (caller, inside)
                continue
            starter = next((rel for rel in sorted(own) if 'Q_COREAPP_STARTUP_FUNCTION' in codes[rel]), None)
            if starter:
                reasons[name] = '%s: registers it when the program starts' % starter
                continue
            users = outside(namers_of)
            if classes[name]['plain'] and users:
                reasons[name] = '%s: uses it (a plain value or static holder)' % users[0]
        return reasons

    # What only the files of unmade classes make is not made either: drop
    # those files and look again until nothing changes.
    dead_files = set()
    while True:
        reasons = program_reasons(dead_files)
        made = close_over_bases(set(reasons), reasons)
        dead = {rel for rel, names in owners.items() if not names & made}
        if dead == dead_files:
            break
        dead_files = dead
    for name in sorted(known - made):
        makers = sorted(rel for rel in dead_files if name in per_file[rel].makes
                        and rel not in own_of[name])
        if makers:
            reasons[name] = 'not made by the program: only %s, of a class it never makes, makes one' % makers[0]

    test_uses = Uses()
    for top in TEST_TOPS:
        for rel, path in files_under(root, top, SOURCE_ENDINGS):
            toks = tokens(read_code(path))
            scan_uses(toks, known, namespaces, aliases, test_uses)
            # A test's own subclass of a class of the program makes its base.
            for name, kind, bases, body, chain, span in class_definitions(' '.join(toks)):
                for base in bases:
                    if base in known:
                        test_uses.make(base, None)
    tested = set(test_uses.makes) | {n for n in test_uses.statics if classes[n]['plain']}
    tested |= {n for n in test_uses.names if classes[n]['plain']}


    # What the files of a class that tests make go on to make, they make too.
    while True:
        grown = close_over_bases(tested, {})
        for name in sorted(grown):
            for rel in own_of[name]:
                grown |= per_file[rel].makes if rel in per_file else set()
        if grown == tested:
            break
        tested = grown
    return classes, made, tested, reasons


def read_list(path):
    listed = {}
    if not os.path.isfile(path):
        return listed, []
    problems = []
    for number, line in enumerate(open(path, encoding='utf-8'), 1):
        text = line.split('#', 1)[0].strip()
        if not text:
            continue
        m = re.match(r'(\w+)\s*:\s*(\S.*)$', text)
        if not m:
            problems.append('%s:%d: not "Name: why the program never makes it"'
                            % (os.path.basename(path), number))
            continue
        listed[m.group(1)] = number
    return listed, problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--root', default=os.path.normpath(os.path.join(HERE, '..', '..')))
    parser.add_argument('--list', default=os.path.join(HERE, 'test-only-classes.txt'))
    parser.add_argument('--unmade', action='store_true')
    parser.add_argument('--why', nargs='+', metavar='NAME')
    args = parser.parse_args()
    classes, made, tested, reasons = analyse(args.root)
    if args.why:
        for name in args.why:
            print('%s: %s' % (name, reasons.get(name, 'not made by the program')))
        return 0
    listed, problems = read_list(args.list)
    list_name = os.path.basename(args.list)
    for name in sorted(tested - made):
        where = ', '.join(sorted(classes[name]['files']))
        if name in listed:
            print('test only (listed): %s (%s)' % (name, where))
        else:
            problems.append('%s (%s): made only by tests, and not in %s' % (name, where, list_name))
    for name, number in sorted(listed.items()):
        if name not in classes:
            problems.append('%s:%d: %s is no class of the program' % (list_name, number, name))
        elif name in made:
            problems.append('%s:%d: the program makes %s' % (list_name, number, name))
    if args.unmade:
        for name in sorted(set(classes) - made - tested):
            print('made by nothing: %s (%s)' % (name, ', '.join(sorted(classes[name]['files']))))
    for problem in problems:
        print(problem)
    if problems:
        print('%d class(es) to list, reach or drop from the list' % len(problems))
        return 1
    print('every class made only by tests is listed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
