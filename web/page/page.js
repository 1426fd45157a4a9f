// The page: boots the game, runs one frame of game time each display frame, shows the
// renderer's picture letterboxed on the canvas and wires input, the host, the stored
// settings, the sound and `?record`. `window.orvelle` lets a test (or a curious player) ask
// what runs.
import { chooseScreen, letterbox, toPicture } from './letterbox.js';
import { Finger } from './pointer.js';
import { WebHost } from './host.js';
import { SettingsStore } from './store.js';
import { SoundOut } from './sound.js';

const search = new URLSearchParams(location.search);
const canvas = document.getElementById('screen');
const status = document.getElementById('status');

function fail(message) {
  status.textContent = message;
  console.error(message);
}

const wasm = await createOrvelle({
  print: (line) => console.log(line),
  printErr: (line) => console.warn(line),
}).catch((error) => fail(`the game could not load: ${error.message}`));

const text = (pointer) => wasm.UTF8ToString(pointer);
function withText(value, call) {
  const size = wasm.lengthBytesUTF8(value) + 1;
  const pointer = wasm._malloc(size);
  wasm.stringToUTF8(value, pointer, size);
  try {
    return call(pointer);
  } finally {
    wasm._free(pointer);
  }
}

const data = text(wasm._orvelle_data_folder());
wasm.FS.mkdirTree(data);
const settings = new SettingsStore(wasm.FS, `${data}/settings.json`);
settings.restore();

const screen = chooseScreen(search, innerWidth, innerHeight, devicePixelRatio || 1);
if (!wasm._orvelle_start(screen.width, screen.height)) {
  fail(`no game on a ${screen.width}x${screen.height} screen`);
}

const picture = new OffscreenCanvas(screen.width, screen.height);
const pictureContext = picture.getContext('2d');
const context = canvas.getContext('2d', { alpha: false });
let box = letterbox(1, 1, screen.width, screen.height);

// The canvas at the window's size in device pixels, checked every frame.
function fitCanvas() {
  const ratio = devicePixelRatio || 1;
  const width = Math.max(1, Math.round(innerWidth * ratio));
  const height = Math.max(1, Math.round(innerHeight * ratio));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  box = letterbox(width, height, screen.width, screen.height);
}

function canvasPoint(event) {
  const ratio = canvas.width / Math.max(1, canvas.clientWidth);
  return { x: event.offsetX * ratio, y: event.offsetY * ratio };
}

const game = {
  press: (x, y) => wasm._orvelle_press(x, y),
  drag: (x, y) => wasm._orvelle_drag(x, y),
  release: () => wasm._orvelle_release(),
  cancel: () => wasm._orvelle_cancel(),
  hostText: (value) => withText(value, (pointer) => wasm._orvelle_host_text(pointer)),
  closeInterstitial: () => wasm._orvelle_close_interstitial(),
  readPhoto: () => {
    try {
      return wasm.FS.readFile(`${data}/GalleryImageName.png`);
    } catch {
      return null;
    }
  },
};

const finger = new Finger(canvas, game, (event, clamp) => {
  const point = canvasPoint(event);
  return toPicture(box, point.x, point.y, clamp);
});

const banner = Number(search.get('banner') ?? 100);
const host = new WebHost(game, () => {
  const ratio = devicePixelRatio || 1;
  return {
    box: { x: box.x / ratio, y: box.y / ratio, width: box.width / ratio, height: box.height / ratio },
    screenHeight: screen.height,
  };
}, { bannerHeight: Number.isFinite(banner) ? Math.max(0, banner) : 100 });

// The back key: Escape, or the browser's back (the page keeps one entry of its own to undo).
history.pushState({ orvelle: true }, '');
addEventListener('popstate', () => {
  wasm._orvelle_back();
  history.pushState({ orvelle: true }, '');
});
addEventListener('keydown', (event) => {
  if (event.key === 'Escape' && !event.repeat) {
    wasm._orvelle_back();
  }
});
document.addEventListener('visibilitychange', () => wasm._orvelle_background(document.hidden ? 1 : 0));

// The engine's mixer, once it exports its frames, feeds the speakers.
const speakers = wasm._orvelle_mix ? new SoundOut((frames, rate) => {
  const pointer = wasm._orvelle_mix(frames, rate);
  return pointer ? new Float32Array(wasm.HEAPF32.buffer, pointer, frames * 2) : null;
}) : null;

if (search.has('record')) {
  const panel = document.getElementById('recording');
  panel.hidden = false;
  document.getElementById('save-recording').onclick = () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([state.recording()], { type: 'text/plain' }));
    link.download = 'orvelle-web.play';
    link.click();
  };
}

const state = {
  screen,
  paused: false,
  frames: 0,
  firstFrame: null,      // ms after navigation
  frameTimes: [],        // ms a frame: step, render, blit
  timeline: '',
  host,
  scene: () => text(wasm._orvelle_scene()),
  recording: () => text(wasm._orvelle_recording()),
  // The centre of a node in CSS pixels of the page, or null.
  locate: (path) => {
    const found = withText(path, (pointer) => text(wasm._orvelle_locate(pointer)));
    if (!found) {
      return null;
    }
    const [x, y] = found.split(',').map(Number);
    const ratio = devicePixelRatio || 1;
    return { x: (box.x + x * box.scale) / ratio, y: (box.y + y * box.scale) / ratio };
  },
  heapBytes: () => wasm.HEAPU8.length,
  // The loudest sample the speakers played so far (0: silence, or no sound at all).
  loudest: () => speakers?.loudest ?? 0,
  heapInUse: () => wasm._orvelle_heap_in_use(),
  // A tap on the node at `path` within one frame, as `tap` in a scenario; false when none.
  tap: (path) => {
    const found = withText(path, (pointer) => text(wasm._orvelle_locate(pointer)));
    if (!found) {
      return false;
    }
    const [x, y] = found.split(',').map(Number);
    game.press(x, y);
    game.release();
    return true;
  },
  settingsText: () => {
    try {
      return wasm.FS.readFile(`${data}/settings.json`, { encoding: 'utf8' });
    } catch {
      return null;
    }
  },
  // Game time without the display: `count` frames stepped at once, for measurements.
  stepFrames: (count) => {
    for (let i = 0; i < count; ++i) {
      wasm._orvelle_frame();
    }
    afterFrames();
  },
  pixels: () => Array.from(context.getImageData(box.x, box.y, box.width, box.height).data),
};
window.orvelle = state;

// What the game did in the frames just run: its texts to the host, its settings, its events.
function afterFrames() {
  host.take(JSON.parse(text(wasm._orvelle_outgoing())));
  host.placeBanner();
  settings.persist();
  state.timeline += text(wasm._orvelle_timeline());
}

function frame() {
  fitCanvas();
  finger.flush();
  const start = performance.now();
  wasm._orvelle_frame();
  const pointer = wasm._orvelle_render();
  const pixels = new Uint8ClampedArray(wasm.HEAPU8.buffer, pointer, screen.width * screen.height * 4);
  pictureContext.putImageData(new ImageData(pixels, screen.width, screen.height), 0, 0);
  context.imageSmoothingEnabled = box.scale < 1;
  context.drawImage(picture, box.x, box.y, box.width, box.height);
  state.frameTimes.push(performance.now() - start);
  state.frames += 1;
  afterFrames();
  if (state.firstFrame === null) {
    state.firstFrame = performance.now();  // the clock starts at the navigation
    status.textContent = '';
  }
}

function loop() {
  requestAnimationFrame(loop);
  if (!state.paused && !document.hidden) {
    frame();
  }
}
requestAnimationFrame(loop);
