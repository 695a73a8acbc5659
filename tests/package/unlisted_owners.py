#!/usr/bin/env python3
"""Reads file paths on standard input and names each installed package that owns one of them
but is not reached from the given Depends field (or package name) through the Depends of the
installed packages. Exits 1 when it names any. Left out: files that no package owns (caches
made on the machine), essential packages (always there), and packages of Qt plugins that Qt
loads only because they are installed (image formats, icon engines, platform themes and input
methods)."""
import re
import subprocess
import sys


def depended_names(field):
    names = []
    for clause in field.split(','):
        for alternative in clause.split('|'):
            name = re.sub(r'\(.*?\)|\[.*?\]', '', alternative).strip().split(':')[0]
            if name:
                names.append(name)
    return names


def closure(names):
    listing = subprocess.run(
        ['apt-cache', 'depends', '--recurse', '--installed', '--no-recommends', '--no-suggests',
         '--no-conflicts', '--no-breaks', '--no-replaces', '--no-enhances', *names],
        check=True, capture_output=True, text=True).stdout
    return {line.split(':')[0] for line in listing.splitlines()
            if line and not line[0].isspace() and not line.startswith('<')}


def essential():
    listing = subprocess.run(['dpkg-query', '--show', '--showformat=${Package} ${Essential}\\n'],
                             check=True, capture_output=True, text=True).stdout
    return {line.split()[0] for line in listing.splitlines() if line.endswith(' yes')}


OPTIONAL_PLUGIN = re.compile(
    r'/qt6/plugins/(imageformats|iconengines|platformthemes|platforminputcontexts)/')


def owners(paths):
    # With /usr merged, dpkg knows many libraries by their /lib path.
    queried = set(paths)
    for path in paths:
        match = re.match(r'/usr(/(?:lib|lib32|lib64|bin|sbin)/.*)', path)
        if match:
            queried.add(match.group(1))
    found = subprocess.run(['dpkg-query', '--search', *sorted(queried)],
                           capture_output=True, text=True).stdout
    by_path = {}
    for line in found.splitlines():
        if line.startswith('diversion ') or ': ' not in line:
            continue
        packages, path = line.split(': ', 1)
        by_path.setdefault(path, set()).update(p.strip().split(':')[0] for p in packages.split(','))
    return {path: by_path.get(path, set()) | by_path.get(re.sub(r'^/usr', '', path), set())
            for path in paths}


def main():
    paths = sorted({line.strip() for line in sys.stdin if line.strip()})
    owned = owners(paths)
    reached = closure(depended_names(sys.argv[1])) | essential()
    for path, packages in owned.items():
        if OPTIONAL_PLUGIN.search(path):
            reached |= packages
    unlisted = {}
    for path, packages in owned.items():
        if packages and not packages & reached:
            for package in packages:
                unlisted.setdefault(package, path)
    for package, path in sorted(unlisted.items()):
        print(f'{package} (owns {path})')
    return 1 if unlisted else 0


if __name__ == '__main__':
    sys.exit(main())
