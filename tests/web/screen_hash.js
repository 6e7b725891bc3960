// For the page's tests: the harness's screen hash (FNV-1a, 64 bits, over R,
// G, B of every pixel) of the page's picture, in two 32-bit halves.
const SCREEN_HASH = `(() => {
  const canvas = document.querySelector('#screen canvas:not(#marks)');
  if (!canvas) return null;
  const d = canvas.getContext('2d').getImageData(0, 0, 320, 240).data;
  let hi = 0xcbf29ce4, lo = 0x84222325;
  for (let i = 0; i < d.length; i += 4) {
    for (let c = 0; c < 3; ++c) {
      lo = (lo ^ d[i + c]) >>> 0;
      const low = lo * 0x1b3;
      hi = (Math.imul(hi, 0x1b3) + Math.floor(low / 4294967296) + (lo << 8)) >>> 0;
      lo = low >>> 0;
    }
  }
  return hi.toString(16).padStart(8, '0') + lo.toString(16).padStart(8, '0');
})()`;

module.exports = { SCREEN_HASH };
