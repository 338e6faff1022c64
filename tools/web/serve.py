#!/usr/bin/env python3
"""Serves the page folder on this machine only (127.0.0.1), as the game's page needs it served.

Usage: serve.py FOLDER [--port N] [--isolated]
  --isolated  adds the cross-origin isolation headers (COOP and COEP) under which a browser gives a
              page threads; without them the game decodes on its main thread.
Every answer says no-cache, so a rebuilt page is fetched again; .wasm is served as application/wasm
(browsers compile it while it downloads only then).
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    isolated = False
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream',
                      '.webmanifest': 'application/manifest+json'}

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        if self.isolated:
            self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
            self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        super().end_headers()

    def log_message(self, format, *args):
        sys.stderr.write('serve: ' + (format % args) + '\n')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('folder')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--isolated', action='store_true')
    args = parser.parse_args()
    Handler.isolated = args.isolated
    handler = functools.partial(Handler, directory=args.folder)
    with http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler) as server:
        print(f'serve: http://127.0.0.1:{server.server_address[1]}/ ({args.folder})', flush=True)
        server.serve_forever()


if __name__ == '__main__':
    main()
