#!/usr/bin/env python3
"""Fails on an include that runs against the layer order, and on folders
that include each other.

Each source file belongs to the first layer (a folder, or a folder under
app/win32) whose path starts its own; it may include files of the layers its
row names and of its own layer. Standard and system headers (<...>) are not
read. Tests, benchmarks, fuzz targets and tools may include anything.

Inside a layer the folders must not include each other in a circle either:
a file's folder depends on the folder of every file it includes, and no chain
of such dependencies may lead back to where it started (a parent folder
counts as a folder of its own, apart from its subfolders).

Usage: scripts/check-layers.py   (from anywhere; exit 1 with a list on a fault)
"""
import collections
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


def folder_of(path):
    return path.rpartition('/')[0]


def strong_components(graph):
    """The sets of two or more folders that reach each other (Tarjan, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = len(index)
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(graph[successor]))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = set()
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.add(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(component)
    return found


def cycle_faults(examples):
    """One fault per set of folders that include each other, naming each edge."""
    graph = collections.defaultdict(set)
    for source, target in examples:
        graph[source].add(target)
    faults = []
    for component in strong_components(graph):
        lines = [f'folders that include each other: {", ".join(sorted(component))}']
        for (source, target), example in sorted(examples.items()):
            if source in component and target in component:
                lines.append(f'  {source} -> {target} ({example})')
        faults.append('\n'.join(lines))
    return faults


def main():
    faults = []
    examples = {}  # (folder, included folder): the first include that ties them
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
            if folder_of(target) != folder_of(path) and (ROOT / target).is_file():
                examples.setdefault((folder_of(path), folder_of(target)), f'{path} includes {target}')
            layer = layer_of(target)
            if layer is None or layer in allowed:
                continue
            line = text.count('\n', 0, match.start()) + 1
            faults.append(f'{path}:{line}: {own} includes {target} ({layer})')
    status = 0
    if faults:
        print('includes against the layer order:')
        print('\n'.join(faults))
        status = 1
    cycles = cycle_faults(examples)
    if cycles:
        print('\n'.join(cycles))
        status = 1
    return status


if __name__ == '__main__':
    sys.exit(main())
