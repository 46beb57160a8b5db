// A session in a link: the script that Stop would download, compressed by the browser's own
// deflate (CompressionStream, raw) and written as base64url in the link's fragment, after
// "#session=v1.". The fragment never leaves the browser: no request carries it, and no server
// sees it. What a link holds is untrusted: it is read with a cap on its size and checked as
// text before anything else sees it, and the script is then checked by the script parser when
// the visitor plays it.

export const SESSION_PREFIX = '#session=v1.';
// Links above this many characters are cut or refused by common browsers, chat and mail.
export const MAX_LINK_CHARS = 32 * 1024;
// A shared script larger than this once inflated is refused (a link of 32 KB inflates to far less
// for any recorded session; more is a hand-made bomb).
const MAX_SCRIPT_BYTES = 1 << 20;

function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('it holds characters a session never has');
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

async function readAll(stream, limit) {
  const reader = stream.getReader();
  const chunks = [];
  let size = 0;
  for (;;) {
    const {done, value} = await reader.read();
    if (done) break;
    size += value.length;
    if (size > limit) {
      await reader.cancel();
      throw new Error(`it unpacks to more than ${limit / 1024} KB`);
    }
    chunks.push(value);
  }
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// The link for a script, from the page's address without its fragment. Resolves with
// {link} or, for a session too long for a link, {tooLong: characters}.
export async function sessionLink(pageUrl, script) {
  const packed = new Blob([script]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  const data = toBase64Url(await readAll(packed, Infinity));
  const link = pageUrl.split('#')[0] + SESSION_PREFIX + data;
  return link.length > MAX_LINK_CHARS ? {tooLong: link.length} : {link};
}

// The script in a fragment (location.hash): resolves with the script, with null when the
// fragment holds no session, and rejects with an Error that says what is wrong with a damaged
// or hand-edited one.
export async function sessionFromFragment(fragment) {
  if (!fragment.startsWith('#session=')) return null;
  if (!fragment.startsWith(SESSION_PREFIX)) {
    throw new Error('it was made by another version of this page, or edited by hand');
  }
  const bytes = fromBase64Url(fragment.slice(SESSION_PREFIX.length));
  let inflated;
  try {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    inflated = await readAll(stream, MAX_SCRIPT_BYTES);
  } catch (error) {
    if (/unpacks to more/.test(error.message)) throw error;
    throw new Error('its data is damaged (cut short or changed)');
  }
  let script;
  try {
    script = new TextDecoder('utf-8', {fatal: true}).decode(inflated);
  } catch {
    throw new Error('it does not hold text');
  }
  if (/[\0-\x08\x0b-\x1f\x7f]/.test(script.replace(/\r\n/g, '\n'))) {
    throw new Error('it holds characters a script never has');
  }
  return script;
}
