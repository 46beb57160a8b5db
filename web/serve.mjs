// A small static file server for the page's folder, on the loopback interface only.
//   node serve.mjs DIR [--port N]
// Also imported by the browser tests, which serve the page on a free port.
import {createReadStream} from 'node:fs';
import {stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.jpg': 'image/jpeg',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
  '.zip': 'application/zip',
};

// Resolves with the listening server; rejects with the listen error (EADDRINUSE and the like).
export function serveSite(root, port, host = '127.0.0.1') {
  const base = resolve(root);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let file = normalize(join(base, path));
    if (file !== base && !file.startsWith(base + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const info = await stat(file);
      response.writeHead(200, {
        'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
        'Content-Length': info.size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') {
        response.end();
        return;
      }
      createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('Not found\n');
    }
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolvePromise(server));
  });
}

async function main(argv) {
  const args = argv.slice(2);
  let port = 8080;
  const portAt = args.indexOf('--port');
  if (portAt >= 0) {
    port = Number(args[portAt + 1]);
    args.splice(portAt, 2);
    if (!Number.isInteger(port) || port < 1 || port > 65535) {
      console.error('--port needs a port number from 1 to 65535');
      process.exit(2);
    }
  }
  const root = args[0];
  if (!root) {
    console.error('usage: node serve.mjs DIR [--port N]');
    process.exit(2);
  }
  try {
    await serveSite(root, port);
  } catch (error) {
    if (error.code === 'EADDRINUSE') {
      console.error(`Port ${port} is already taken on 127.0.0.1 (is the page served already?).` +
                    ` Choose another one with --port N, such as --port ${port + 1}.`);
    } else {
      console.error(`Cannot serve on port ${port}: ${error.message}`);
    }
    process.exit(1);
  }
  console.log(`Serving ${resolve(root)} at http://127.0.0.1:${port}/ (Ctrl+C stops it)`);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv);
}
