#!/usr/bin/env python3
"""The functions that can be on the stack while the web page's program waits.

Reads the program's WebAssembly (built without Asyncify, with its function
names) as text from wasm-dis and prints, one a line and by its readable
name, every function that can reach the wait import: directly, through an
indirect call of a signature some such function in the table has, or
through an exception-handling trampoline (invoke_*) that calls back into
the table with that signature. This is the list Asyncify instruments; the
rest of the program runs as it was compiled.

    wait-stack-functions.py PROGRAM.wat WAIT-IMPORT > LIST
"""
import re
import sys

LETTER_TYPES = {'v': None, 'i': 'i32', 'j': 'i64', 'f': 'f32', 'd': 'f64'}


def signature_of_header(header):
    params = tuple(re.findall(r'\(param \$\S+ (\w+)\)', header)) + tuple(
        t for group in re.findall(r'\(param((?: \w+)+)\)', header) for t in group.split())
    results = tuple(t for group in re.findall(r'\(result((?: \w+)+)\)', header) for t in group.split())
    return params, results


def signature_of_type_name(name):
    # $i32_i32_=>_none, $none_=>_i32
    params, results = name.split('_=>_')
    params = () if params == 'none' else tuple(params.split('_'))
    results = () if results == 'none' else tuple(results.split('_'))
    return params, results


def signature_of_invoke(name):
    # invoke_vii: void (i32, i32); the trampoline's first argument is the table index.
    letters = name.split('invoke_', 1)[1]
    result = LETTER_TYPES[letters[0]]
    return tuple(LETTER_TYPES[c] for c in letters[1:]), (() if result is None else (result,))


def readable(name):
    return re.sub(r'\\([0-9a-fA-F]{2})', lambda m: chr(int(m.group(1), 16)), name)


def main():
    wat_path, wait_import = sys.argv[1], sys.argv[2]
    functions = {}  # name -> (signature, direct callees, indirect signatures)
    imports = {}
    table = {}  # index -> name
    current = None
    pending_invoke = None  # the trampoline called on the line before
    with open(wat_path, encoding='utf-8') as wat:
        for line in wat:
            if pending_invoke is not None and current is not None:
                constant = re.match(r'\s*\(i32\.const (\d+)\)', line)
                if constant and int(constant.group(1)) in table:
                    current[1].add(table[int(constant.group(1))])
                else:
                    current[2].add(signature_of_invoke(pending_invoke))
                pending_invoke = None
            if line.startswith(' (import '):
                found = re.search(r'\(func \$(\S+)', line)
                if found:
                    imports[found.group(1)] = True
            elif line.startswith(' (func '):
                name = re.match(r' \(func \$(\S+)', line).group(1)
                current = (signature_of_header(line), set(), set())
                functions[name] = current
            elif line.startswith(' (elem '):
                offset = int(re.match(r' \(elem \(i32\.const (\d+)\)', line).group(1))
                for index, name in enumerate(re.findall(r'\$(\S+?)(?=[\s)])', line.split(')', 1)[1])):
                    table[offset + index] = name
            elif current is not None:
                for callee in re.findall(r'\(call \$(\S+)', line):
                    if re.fullmatch(r'(legalimport\$)?invoke_\w+', callee) and callee in imports:
                        pending_invoke = callee
                    else:
                        current[1].add(callee)
                for type_name in re.findall(r'\(call_indirect (?:\$\S+ )?\(type \$(\S+?)\)', line):
                    current[2].add(signature_of_type_name(type_name))
    if wait_import not in imports:
        sys.exit(f'wait-stack-functions: no import {wait_import}')

    in_table = {name for name in table.values() if name in functions}
    on_stack = set()
    unwinding_signatures = set()
    changed = True
    while changed:
        changed = False
        for name, (signature, callees, indirect) in functions.items():
            if name in on_stack:
                continue
            if wait_import in callees or callees & on_stack or indirect & unwinding_signatures:
                on_stack.add(name)
                if name in in_table:
                    unwinding_signatures.add(signature)
                changed = True
    for name in sorted(on_stack):
        print(readable(name))


if __name__ == '__main__':
    main()
