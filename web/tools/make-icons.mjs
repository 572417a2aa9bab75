// Draws the home-screen icons at build time (nothing binary is kept in the repository):
// a sun over a night-blue square with a cable running under it, in the game's colours.
// usage: node make-icons.mjs OUTPUT_DIR SIZE...
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { deflateSync } from "node:zlib";

const crcTable = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, "ascii");
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// rgba: width*height*4 bytes, rows from the top.
function png(width, height, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per channel
  header[9] = 6; // RGBA
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) {
    rows[y * (width * 4 + 1)] = 0; // no filter
    rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  }
  const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
  return Buffer.concat([signature, chunk("IHDR", header), chunk("IDAT", deflateSync(rows)),
    chunk("IEND", Buffer.alloc(0))]);
}

const mix = (a, b, t) => a + (b - a) * t;
const clamp01 = (v) => Math.min(1, Math.max(0, v));

// `zoom` below 1 draws the art smaller about the centre over the same full-bleed sky: the
// maskable icon keeps the sun and its rays inside the safe circle (radius 0.4 of the size) that
// every launcher's mask leaves.
function draw(size, zoom = 1) {
  const rgba = Buffer.alloc(size * size * 4);
  // Four samples per pixel smooth the edges.
  const offsets = [0.25, 0.75];
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      let r = 0, g = 0, b = 0;
      for (const oy of offsets) {
        for (const ox of offsets) {
          const u = 0.5 + ((x + ox) / size - 0.5) / zoom;
          const v = 0.5 + ((y + oy) / size - 0.5) / zoom;
          // Sky: deep blue at the top to dusk violet at the bottom.
          const sky = clamp01(v);
          let cr = mix(0.07, 0.25, sky), cg = mix(0.10, 0.15, sky), cb = mix(0.30, 0.38, sky);
          const dx = u - 0.5, dy = v - 0.42;
          const d = Math.hypot(dx, dy);
          // Rays, then the disc.
          const angle = Math.atan2(dy, dx);
          const ray = d > 0.24 && d < 0.36 && Math.cos(angle * 12) > 0.55;
          if (ray) { cr = 1.0; cg = 0.78; cb = 0.25; }
          const disc = clamp01((0.2 - d) * size * 0.5);
          cr = mix(cr, 1.0, disc); cg = mix(cg, 0.86, disc); cb = mix(cb, 0.3, disc);
          // The cable: a sagging line across the lower part.
          const sag = 0.78 + 0.06 * Math.sin(Math.PI * u);
          if (Math.abs(v - sag) < 0.022) { cr = 0.35; cg = 0.95; cb = 0.55; }
          r += cr; g += cg; b += cb;
        }
      }
      const i = (y * size + x) * 4;
      rgba[i] = Math.round((r / 4) * 255);
      rgba[i + 1] = Math.round((g / 4) * 255);
      rgba[i + 2] = Math.round((b / 4) * 255);
      rgba[i + 3] = 255;
    }
  }
  return png(size, size, rgba);
}

// The rays reach 0.44 of the size from the centre: at 0.8 they end at 0.35, inside the circle.
const kMaskableZoom = 0.8;

const [outDir, ...sizes] = process.argv.slice(2);
if (!outDir || sizes.length === 0) {
  console.error("usage: node make-icons.mjs OUTPUT_DIR SIZE|maskable-SIZE...");
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
for (const text of sizes) {
  const maskable = text.startsWith("maskable-");
  const size = Number(maskable ? text.slice("maskable-".length) : text);
  if (!(Number.isInteger(size) && size >= 16 && size <= 1024)) {
    console.error(`make-icons: bad size ${text}`);
    process.exit(2);
  }
  writeFileSync(join(outDir, `icon-${text}.png`), draw(size, maskable ? kMaskableZoom : 1));
}
