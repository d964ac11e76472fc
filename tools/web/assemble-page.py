#!/usr/bin/env python3
"""The web page as one self-contained file.

Puts into the page's shell the title screen's picture ({{{ TITLE }}}, from
an indexed PNG, for the page to draw before the program starts), the
program's WebAssembly ({{{ WASM }}}, compressed as raw deflate) and its
script ({{{ SCRIPT }}}, as a block the page runs once the title is shown).
Each goes in base64 or as text inside a data block that the browser's HTML
parser skips over and no script engine parses.

    assemble-page.py SHELL.html TITLE.png PROGRAM.js PROGRAM.wasm PAGE.html
"""
import base64
import re
import sys
import zlib

from title_picture import encode as encode_title


def assemble(shell, title, script, wasm):
    for mark in ('{{{ TITLE }}}', '{{{ WASM }}}', '{{{ SCRIPT }}}'):
        if shell.count(mark) != 1:
            raise ValueError(f'the shell must hold {mark} exactly once')
    # Inside a script element the HTML parser ends it at the first "</script".
    if re.search(r'</script', script, re.IGNORECASE):
        raise ValueError('the program script holds "</script" and cannot be inlined')
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    code = base64.b64encode(packer.compress(wasm) + packer.flush()).decode('ascii')
    picture = base64.b64encode(encode_title(title)).decode('ascii')
    return (shell.replace('{{{ TITLE }}}', picture)
            .replace('{{{ WASM }}}', code)
            .replace('{{{ SCRIPT }}}', script.strip()))


def main(arguments):
    if len(arguments) != 5:
        sys.exit(__doc__)
    shell_path, title_path, script_path, wasm_path, page_path = arguments
    with open(shell_path, encoding='utf-8') as shell, open(title_path, 'rb') as title, \
            open(script_path, encoding='utf-8') as script, open(wasm_path, 'rb') as wasm:
        try:
            page = assemble(shell.read(), title.read(), script.read(), wasm.read())
        except ValueError as error:
            sys.exit(f'assemble-page: {error}')
    with open(page_path, 'w', encoding='utf-8', newline='\n') as out:
        out.write(page)


if __name__ == '__main__':
    main(sys.argv[1:])
