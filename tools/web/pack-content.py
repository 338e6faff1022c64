#!/usr/bin/env python3
"""Packs the baked content for the page in two parts: a start pack with what the first screen needs, and
the rest, which the page fetches once the game runs.

Usage: pack-content.py --game DAZZLE --content DIR --packager FILE_PACKAGER --site SITE [--work DIR]

What the first screen needs is not listed by hand: the native game plays its start headless under
strace (a first start, where the age question comes up over the cover and is declined, and a second one,
at a phone's, a tall phone's, a tablet's and a landscape screen), and every content file it opened or
looked at goes into the start pack. The list is then proven: the game plays the same starts again
against a content folder holding only those files, and a failure there, or any error in its log, stops
the build. A file that the cover needs can never be left for later without the build saying so.

Writes SITE/content.data + content.js (the start pack), SITE/content-rest.data + content-rest.js (the
rest) and WORK/start-files.txt (the start pack's files, relative to the content folder).
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The build's bookkeeping in the content folder, never part of the page.
SKIP_NAMES = {'Makefile', 'CTestTestfile.cmake', 'cmake_install.cmake'}
SKIP_DIRS = {'CMakeFiles'}
SKIP_SUFFIXES = ('.stamp', '.cmake')

# The screens the start is played at: what the page's viewport can be.
SHAPES = ['1080x1920', '1080x2400', '1536x2048', '1920x1080']

# A first start: the age question over the cover, declined, then the cover on its own for a while (its
# animations, the sounds of the taps). A second start: the cover as a returning player sees it.
FIRST_START = """until Cover/Start
until Age/Card/Cancel
tap Age/Card/Cancel
until-gone Age
wait 3
"""
SECOND_START = """until Cover/Start
wait 3
"""

# A file system call in strace's output that succeeded: the path it named.
TRACED = re.compile(r'^(?:\[pid\s+\d+\]\s+|\d+\s+)?\w+\((?:[A-Z_]+|\d+),?\s*"((?:[^"\\]|\\.)*)".*\)\s+=\s+(\d+|0x[0-9a-f]+)')


def content_files(content):
    out = []
    for folder, dirs, files in os.walk(content):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS)
        for f in sorted(files):
            if f in SKIP_NAMES or f.endswith(SKIP_SUFFIXES):
                continue
            out.append(os.path.relpath(os.path.join(folder, f), content))
    return out


def play(game, content, script, data, shape, log, strace_out=None):
    """Plays the script headless; the game's exit status and its log."""
    command = [game, '--headless', '--screen', shape, '--data-dir', data, '--content', content, '--seed', '1',
               '--script', script]
    if strace_out:
        command = ['strace', '-f', '-qq', '-e', 'trace=%file', '-o', strace_out] + command
    env = dict(os.environ, SDL_AUDIODRIVER='dummy')
    with open(log, 'w') as out:
        status = subprocess.run(command, stdout=out, stderr=subprocess.STDOUT, env=env).returncode
    with open(log) as f:
        return status, f.read()


def starts(game, content, work, tag, record):
    """Plays every start at every shape, the shapes side by side; the content files they touched (when
    recording)."""
    scripts = {}
    for name, text in (('first', FIRST_START), ('second', SECOND_START)):
        scripts[name] = os.path.join(work, name + '.script')
        with open(scripts[name], 'w') as f:
            f.write(text)
    root = os.path.realpath(content)

    def at(shape):
        touched = set()
        data = tempfile.mkdtemp(prefix='dazzle-start-', dir=work)
        try:
            for name in ('first', 'second'):
                log = os.path.join(work, f'{tag}-{shape}-{name}.log')
                trace = os.path.join(work, f'{tag}-{shape}-{name}.strace') if record else None
                status, text = play(game, content, scripts[name], data, shape, log, trace)
                errors = [line for line in text.splitlines() if line.startswith('[error]')]
                if status != 0 or errors:
                    return None, (f'the {name} start at {shape} ({tag}) failed (status {status}):\n' +
                                  '\n'.join(errors or text.splitlines()[-20:]) + f'\n(log: {log})')
                if record:
                    with open(trace, errors='replace') as f:
                        for line in f:
                            m = TRACED.match(line)
                            if not m:
                                continue
                            path = os.path.normpath(os.path.join(root, m.group(1)))
                            if path.startswith(root + os.sep):
                                touched.add(os.path.relpath(path, root))
                    os.remove(trace)
        finally:
            shutil.rmtree(data, ignore_errors=True)
        return touched, None

    touched = set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(len(SHAPES), os.cpu_count() or 1)) as pool:
        for files, failure in pool.map(at, SHAPES):
            if failure:
                sys.exit('pack-content: ' + failure)
            touched |= files
    return touched


def stage(content, files, folder):
    """A folder holding exactly these files of the content (hard links where the file system allows)."""
    shutil.rmtree(folder, ignore_errors=True)
    for rel in files:
        target = os.path.join(folder, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        try:
            os.link(os.path.join(content, rel), target)
        except OSError:
            shutil.copy2(os.path.join(content, rel), target)


def pack(packager, folder, site, name):
    env = dict(os.environ)
    env['NODE_PATH'] = '/usr/share/nodejs' + (':' + env['NODE_PATH'] if env.get('NODE_PATH') else '')
    subprocess.run([sys.executable, packager, os.path.join(site, name + '.data'), '--preload', folder + '@/content',
                    '--js-output=' + os.path.join(site, name + '.js'), '--no-node'],
                   check=True, env=env, cwd=os.path.dirname(folder), stdout=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--game', required=True)
    parser.add_argument('--content', required=True)
    parser.add_argument('--packager', required=True)
    parser.add_argument('--site', required=True)
    parser.add_argument('--work', default=None)
    args = parser.parse_args()
    content = os.path.realpath(args.content)
    work = os.path.realpath(args.work or os.path.join(args.site, '..', 'content-packs'))
    os.makedirs(work, exist_ok=True)
    if not shutil.which('strace'):
        sys.exit('pack-content: strace is needed to find what the first screen reads (apt-get install strace)')

    every = content_files(content)
    touched = starts(args.game, content, work, 'record', record=True)
    start = sorted(f for f in every if f in touched)
    if not start:
        sys.exit('pack-content: the start read no content file: is ' + content + ' the baked content?')
    rest = sorted(set(every) - set(start))

    start_dir = os.path.join(work, 'start', 'content')
    rest_dir = os.path.join(work, 'rest', 'content')
    stage(content, start, start_dir)
    stage(content, rest, rest_dir)
    # The proof: the same starts with nothing but the start pack.
    starts(args.game, start_dir, work, 'proof', record=False)

    with open(os.path.join(work, 'start-files.txt'), 'w') as f:
        f.write(''.join(rel + '\n' for rel in start))
    pack(args.packager, start_dir, args.site, 'content')
    pack(args.packager, rest_dir, args.site, 'content-rest')
    size = lambda name: os.path.getsize(os.path.join(args.site, name))
    print(f'pack-content: start pack {len(start)} files, {size("content.data") / 1048576:.1f} MiB; '
          f'rest {len(rest)} files, {size("content-rest.data") / 1048576:.1f} MiB')


if __name__ == '__main__':
    main()
