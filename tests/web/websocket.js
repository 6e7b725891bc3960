// A WebSocket client small enough for the page tests: text messages to and
// from a browser's remote-control address (ws://host:port/path), over node's
// own net module, since Debian's node has no WebSocket of its own.
'use strict';
const net = require('net');
const crypto = require('crypto');

class WebSocket {
  constructor(address) {
    const url = new URL(address);
    this.onopen = null;
    this.onerror = null;
    this.onmessage = null;
    this.socket = net.connect(Number(url.port), url.hostname);
    const key = crypto.randomBytes(16).toString('base64');
    let buffer = Buffer.alloc(0);
    let open = false;
    let parts = [];
    this.socket.on('connect', () => {
      this.socket.write(`GET ${url.pathname}${url.search} HTTP/1.1\r\nHost: ${url.host}\r\n` +
        'Upgrade: websocket\r\nConnection: Upgrade\r\n' +
        `Sec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
    });
    this.socket.on('error', (e) => { if (this.onerror) this.onerror(e); });
    this.socket.on('data', (data) => {
      buffer = Buffer.concat([buffer, data]);
      if (!open) {
        const end = buffer.indexOf('\r\n\r\n');
        if (end < 0) return;
        const head = buffer.subarray(0, end).toString();
        buffer = buffer.subarray(end + 4);
        if (!/^HTTP\/1\.1 101/.test(head)) {
          if (this.onerror) this.onerror(new Error('no WebSocket at ' + address + ': ' + head.split('\r\n')[0]));
          this.socket.destroy();
          return;
        }
        open = true;
        if (this.onopen) this.onopen();
      }
      // Whole frames only; a browser's frames are never masked.
      for (;;) {
        if (buffer.length < 2) return;
        const opcode = buffer[0] & 0x0f, fin = (buffer[0] & 0x80) !== 0;
        let length = buffer[1] & 0x7f, at = 2;
        if (length === 126) {
          if (buffer.length < 4) return;
          length = buffer.readUInt16BE(2);
          at = 4;
        } else if (length === 127) {
          if (buffer.length < 10) return;
          length = Number(buffer.readBigUInt64BE(2));
          at = 10;
        }
        if (buffer.length < at + length) return;
        const payload = buffer.subarray(at, at + length);
        buffer = buffer.subarray(at + length);
        if (opcode === 0x9) this.frame(0xa, payload); // a ping is answered
        else if (opcode === 0x8) this.socket.end();
        else if (opcode === 0x1 || opcode === 0x0) {
          parts.push(payload);
          if (fin) {
            const text = Buffer.concat(parts).toString('utf8');
            parts = [];
            if (this.onmessage) this.onmessage({ data: text });
          }
        }
      }
    });
  }

  frame(opcode, payload) {
    const mask = crypto.randomBytes(4);
    const length = payload.length;
    const head = length < 126 ? Buffer.from([0x80 | opcode, 0x80 | length])
      : length < 65536 ? Buffer.from([0x80 | opcode, 0x80 | 126, length >> 8, length & 0xff])
        : Buffer.concat([Buffer.from([0x80 | opcode, 0x80 | 127]),
          (() => { const b = Buffer.alloc(8); b.writeBigUInt64BE(BigInt(length)); return b; })()]);
    const masked = Buffer.alloc(length);
    for (let i = 0; i < length; ++i) masked[i] = payload[i] ^ mask[i & 3];
    this.socket.write(Buffer.concat([head, mask, masked]));
  }

  send(text) {
    this.frame(0x1, Buffer.from(text, 'utf8'));
  }

  close() {
    this.socket.end();
  }
}

module.exports = WebSocket;
