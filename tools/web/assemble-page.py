#!/usr/bin/env python3
"""The web page as one self-contained file.

Puts the program's WebAssembly (compressed as raw deflate, then base64)
and its script into the page's shell: the WebAssembly replaces
{{{ WASM }}}, inside a data block the browser's HTML parser skips over and
no script engine parses, so that the page's first script can decode it and
start compiling it at once; the script replaces {{{ SCRIPT }}}, at the end
of the page.

    assemble-page.py SHELL.html PROGRAM.js PROGRAM.wasm PAGE.html
"""
import base64
import re
import sys
import zlib


def assemble(shell, script, wasm):
    for mark in ('{{{ WASM }}}', '{{{ SCRIPT }}}'):
        if shell.count(mark) != 1:
            raise ValueError(f'the shell must hold {mark} exactly once')
    # Inside a script element the HTML parser ends it at the first "</script".
    if re.search(r'</script', script, re.IGNORECASE):
        raise ValueError('the program script holds "</script" and cannot be inlined')
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    code = base64.b64encode(packer.compress(wasm) + packer.flush()).decode('ascii')
    return (shell.replace('{{{ WASM }}}', code)
            .replace('{{{ SCRIPT }}}', '<script>\n' + script.strip() + '\n</script>'))


def main(arguments):
    if len(arguments) != 4:
        sys.exit(__doc__)
    shell_path, script_path, wasm_path, page_path = arguments
    with open(shell_path, encoding='utf-8') as shell, open(script_path, encoding='utf-8') as script, \
            open(wasm_path, 'rb') as wasm:
        try:
            page = assemble(shell.read(), script.read(), wasm.read())
        except ValueError as error:
            sys.exit(f'assemble-page: {error}')
    with open(page_path, 'w', encoding='utf-8', newline='\n') as out:
        out.write(page)


if __name__ == '__main__':
    main(sys.argv[1:])
