// Types a key script (the headless display's directives) into the page as
// the browser's key events, and hands each `snap` to a callback.
import { readFileSync } from 'node:fs';

// US keycaps: each printable ASCII character as its key's code, shifted or not.
const usKeys = new Map();
for (const letter of 'abcdefghijklmnopqrstuvwxyz') {
    usKeys.set(letter, { code: 'Key' + letter.toUpperCase(), shifted: false });
    usKeys.set(letter.toUpperCase(), { code: 'Key' + letter.toUpperCase(), shifted: true });
}
const pairs = [
    ['Digit1', '1!'], ['Digit2', '2@'], ['Digit3', '3#'], ['Digit4', '4$'], ['Digit5', '5%'],
    ['Digit6', '6^'], ['Digit7', '7&'], ['Digit8', '8*'], ['Digit9', '9('], ['Digit0', '0)'],
    ['Minus', '-_'], ['Equal', '=+'], ['BracketLeft', '[{'], ['BracketRight', ']}'], ['Backslash', '\\|'],
    ['Semicolon', ';:'], ['Quote', '\'"'], ['Backquote', '`~'], ['Comma', ',<'], ['Period', '.>'],
    ['Slash', '/?'], ['Space', '  '],
];
for (const [code, [plain, shifted]] of pairs) {
    usKeys.set(shifted, { code, shifted: true });
    usKeys.set(plain, { code, shifted: false });
}

// The script's key names as KeyboardEvent codes.
const names = new Map([
    ['Enter', 'Enter'], ['Esc', 'Escape'], ['Backspace', 'Backspace'], ['Tab', 'Tab'], ['Space', 'Space'],
    ['Minus', 'Minus'], ['Equals', 'Equal'], ['Comma', 'Comma'], ['Period', 'Period'], ['Slash', 'Slash'],
    ['Semicolon', 'Semicolon'], ['Quote', 'Quote'], ['Backquote', 'Backquote'], ['LBracket', 'BracketLeft'],
    ['RBracket', 'BracketRight'], ['Backslash', 'Backslash'], ['Insert', 'Insert'], ['Delete', 'Delete'],
    ['Home', 'Home'], ['End', 'End'], ['PageUp', 'PageUp'], ['PageDown', 'PageDown'], ['Up', 'ArrowUp'],
    ['Down', 'ArrowDown'], ['Left', 'ArrowLeft'], ['Right', 'ArrowRight'], ['KP.', 'NumpadDecimal'],
    ['KP+', 'NumpadAdd'], ['KP-', 'NumpadSubtract'], ['KP*', 'NumpadMultiply'], ['KP/', 'NumpadDivide'],
    ['KPEnter', 'NumpadEnter'], ['NumLock', 'NumLock'], ['CapsLock', 'CapsLock'], ['ScrollLock', 'ScrollLock'],
    ['PrintScreen', 'PrintScreen'], ['Pause', 'Pause'], ['Break', 'Pause'], ['LShift', 'ShiftLeft'],
    ['RShift', 'ShiftRight'], ['LCtrl', 'ControlLeft'], ['RCtrl', 'ControlRight'], ['LAlt', 'AltLeft'],
    ['RAlt', 'AltRight'],
]);
const modifiers = new Map([['Ctrl', 'ControlLeft'], ['Shift', 'ShiftLeft'], ['Alt', 'AltLeft']]);

export function keyCode(name) {
    if (/^[A-Z]$/.test(name))
        return 'Key' + name;
    if (/^[0-9]$/.test(name))
        return 'Digit' + name;
    if (/^F([1-9]|1[0-2])$/.test(name))
        return name;
    if (/^KP[0-9]$/.test(name))
        return 'Numpad' + name.slice(2);
    const code = names.get(name);
    if (!code)
        throw new Error(`unknown key name ${name}`);
    return code;
}

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

async function typeText(keyboard, text) {
    for (const character of text) {
        const key = usKeys.get(character);
        if (!key)
            throw new Error(`cannot type ${JSON.stringify(character)}`);
        if (key.shifted)
            await keyboard.down('ShiftLeft');
        await keyboard.press(key.code);
        if (key.shifted)
            await keyboard.up('ShiftLeft');
    }
}

export async function pressCombo(keyboard, combo) {
    const held = [];
    let name = combo;
    for (;;) {
        const prefix = [...modifiers.keys()].find((modifier) => name.startsWith(modifier + '+'));
        if (!prefix)
            break;
        held.push(modifiers.get(prefix));
        name = name.slice(prefix.length + 1);
    }
    for (const code of held)
        await keyboard.down(code);
    await keyboard.press(keyCode(name));
    for (const code of held.reverse())
        await keyboard.up(code);
}

async function altCode(keyboard, number) {
    await keyboard.down('AltLeft');
    for (const digit of number)
        await keyboard.press('Numpad' + digit);
    await keyboard.up('AltLeft');
}

// Carries out the script's lines in order; `snap(name)` is awaited at each snap.
export async function typeScript(page, path, snap) {
    const keyboard = page.keyboard;
    for (const line of readFileSync(path, 'utf8').split('\n')) {
        if (line.trim() === '' || line.startsWith('#'))
            continue;
        const [directive] = line.split(' ', 1);
        const argument = line.slice(directive.length + 1);
        switch (directive) {
        case 'type': await typeText(keyboard, argument); break;
        case 'key': await pressCombo(keyboard, argument); break;
        case 'press': await keyboard.down(keyCode(argument)); break;
        case 'release': await keyboard.up(keyCode(argument)); break;
        case 'alt-code': await altCode(keyboard, argument); break;
        case 'wait': await sleep(Number(argument)); break;
        case 'snap': await snap(argument); break;
        default: throw new Error(`${path}: unknown directive ${directive}`);
        }
    }
}
