#!/usr/bin/env python3
"""Fails on an include that runs against the layer order.

Each source file belongs to the first layer (a folder, or a folder under
app/win32) whose path starts its own; it may include files of the layers its
row names and of its own layer. Standard and system headers (<...>) are not
read. Tests, benchmarks, fuzz targets and tools may include anything.

Usage: scripts/check-layers.py   (from anywhere; exit 1 with a list on a fault)
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

NEUTRAL_BELOW_EDITOR = ('base', 'platform', 'document')
# Layer: the layers below it that it may include. Inside app/win32 the
# folders stand in order, each above those before it.
APP_WIN32_ORDER = ('base', 'editview', 'tabs', 'settings', 'files', 'dialogs', 'print', 'text', 'ui', 'main')
LAYERS = {
    'base': (),
    'platform': ('base',),
    'document': ('base', 'platform'),
    'lexers': NEUTRAL_BELOW_EDITOR,
    'editor': NEUTRAL_BELOW_EDITOR,
    'view': NEUTRAL_BELOW_EDITOR + ('editor',),
    'win32': NEUTRAL_BELOW_EDITOR + ('editor', 'view'),
    'common': NEUTRAL_BELOW_EDITOR,
    'schemes': NEUTRAL_BELOW_EDITOR + ('lexers', 'common'),
    'commands': NEUTRAL_BELOW_EDITOR + ('editor', 'common'),
    'app/core': NEUTRAL_BELOW_EDITOR + ('lexers', 'editor', 'view', 'common', 'schemes', 'commands'),
}
APP_BELOW = NEUTRAL_BELOW_EDITOR + ('lexers', 'editor', 'view', 'win32', 'common', 'schemes', 'commands', 'app/core',
                                    'app/resources')
for i, folder in enumerate(APP_WIN32_ORDER):
    LAYERS[f'app/win32/{folder}'] = APP_BELOW + tuple(f'app/win32/{f}' for f in APP_WIN32_ORDER[:i])
LAYERS['app/resources'] = ('base', 'commands', 'app/core')

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def layer_of(path):
    """The longest layer name that starts the path, or None."""
    best = None
    for layer in LAYERS:
        if path == layer or path.startswith(layer + '/'):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def main():
    faults = []
    for source in sorted(ROOT.rglob('*')):
        if source.suffix not in ('.h', '.cpp', '.inc', '.rc') or 'build' in source.relative_to(ROOT).parts[:1]:
            continue
        path = source.relative_to(ROOT).as_posix()
        own = layer_of(path)
        if own is None:
            continue
        allowed = set(LAYERS[own]) | {own}
        text = source.read_text(encoding='utf-8', errors='replace')
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            if '/' not in target:
                continue  # beside the file, or a generated file on the include path
            layer = layer_of(target)
            if layer is None or layer in allowed:
                continue
            line = text.count('\n', 0, match.start()) + 1
            faults.append(f'{path}:{line}: {own} includes {target} ({layer})')
    if faults:
        print('includes against the layer order:')
        print('\n'.join(faults))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
