// The web page in Debian's chromium, headless, driven through the DevTools protocol against
// `scripts/serve` on 127.0.0.1: from the title screen with touches to the hub (a finger dragged
// across it, its trail in trail.png), the bride dress-up whose button is heard through the
// browser's audio, a dress chosen, a photo taken and saved into the gallery strip. Then checked against
// `orvelle play` replaying the page's own `?record` recording: the same events, the same
// texts at the host, the canvas showing exactly the renderer's picture of the frame; the
// settings hold after a reload; nothing went to the console as an error.
// Usage: node chromium.mjs ORVELLE WORK_DIR   (exit 0 passed, 1 failed)
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const [orvelle, work] = process.argv.slice(2);
const chromium = process.env.ORVELLE_CHROMIUM || '/usr/bin/chromium';
const screen = { width: 960, height: 640 };

let server = null;
let browser = null;
let shownPage = null;

function fail(message) {
  console.log(`FAILED: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}
function check(condition, message) {
  if (!condition) {
    fail(message);
  }
}

// The static server on a free port of 127.0.0.1; resolves to its address.
function serve() {
  return new Promise((done, refused) => {
    server = spawn(join(root, 'scripts', 'serve'), ['--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const address = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(said);
      if (address) {
        done(address[1]);
      }
    });
    server.stderr.on('data', (chunk) => console.log(`serve: ${chunk}`));
    server.on('exit', (code) => refused(new Error(`scripts/serve exited with ${code}`)));
  });
}

async function until(page, what, predicate, seconds, ...args) {
  try {
    await page.waitForFunction(predicate, { timeout: seconds * 1000, polling: 50 }, ...args);
  } catch {
    const scene = await page.evaluate(() => window.orvelle && window.orvelle.scene());
    fail(`${what} did not happen within ${seconds} s (the scene is ${scene})`);
  }
}

const sceneIs = (name) => window.orvelle && window.orvelle.scene() === name;
// Whether the timeline tells a touch-down on `name` that the scene claimed.
const claimed = (name) => new RegExp(`touch +${name} at [^:]*: claimed`).test(window.orvelle.timeline);

// Taps the node at `path` with a touch, again every second until `done` holds in the page:
// the game runs in real time, so a button may not be taking touches yet at the first tap.
async function tapUntil(page, path, what, done, ...args) {
  for (let attempt = 0; attempt < 15; ++attempt) {
    const at = await page.evaluate((p) => window.orvelle.locate(p), path);
    check(at, `no node ${path} to tap in ${await page.evaluate(() => window.orvelle.scene())}`);
    await page.touchscreen.tap(at.x, at.y);
    try {
      await page.waitForFunction(done, { timeout: 1000, polling: 50 }, ...args);
      return;
    } catch {
      // not yet
    }
  }
  fail(`tapping ${path} never led to ${what}`);
}

// Everything `orvelle play` printed up to its summary, less what differs by nature between
// two runs (the step lines, the folders).
function events(timeline, folders) {
  let text = timeline.split('\nsummary\n')[0];
  for (const folder of folders) {
    text = text.split(folder).join('DATA/');
  }
  return text.split('\n').filter((line) => line && !/ {2}(step|photo kept|screenshot written) /.test(line));
}

// The first line where two lists differ, for the failure's message.
function firstDifference(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    if (a[i] !== b[i]) {
      return `line ${i + 1}:\n  page:   ${a[i]}\n  replay: ${b[i]}`;
    }
  }
  return '';
}

// A finger along the gap between the hub's rows of tiles: the touch trail follows it.
async function dragAcrossTheHub(page) {
  const finger = await page.touchscreen.touchStart(120, 360);
  for (let x = 140; x <= 840; x += 20) {
    await finger.move(x, 360);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
  }
  await page.screenshot({ path: join(work, 'trail.png') });
  await finger.end();
}

async function play(page, errors) {
  await until(page, 'the title screen', () => window.orvelle && window.orvelle.scene() === 'MainMenu', 20);
  const firstFrame = await page.evaluate(() => window.orvelle.firstFrame);
  console.log(`title screen: first frame ${firstFrame.toFixed(0)} ms after navigation`);
  await until(page, "the title's entrance", () => window.orvelle.timeline.includes('MainMenu') &&
    /MainMenu +entrance finished/.test(window.orvelle.timeline), 20);
  await tapUntil(page, 'playBtn', 'the hub', sceneIs, 'GamePlaySceneSelection');
  await until(page, "the hub's entrance", () => /GamePlaySceneSelection +entrance finished/.test(window.orvelle.timeline), 10);
  await dragAcrossTheHub(page);
  await tapUntil(page, 'brideDressUp', 'the interstitial', () => !document.getElementById('interstitial').hidden);
  await page.click('#close-interstitial');
  await until(page, 'the bride dress-up', () => /GamePlaySceneDressUp +entrance finished/.test(window.orvelle.timeline), 10);
  // The category buttons come alive a while after the entrance: a live one sounds.
  await tapUntil(page, 'btn1', 'the dress grid',
    () => /effect started +sounds\/selection\.mp3\n[^\n]*touch +btn1 at/.test(window.orvelle.timeline));
  // The effect's stand-in voice reaches the browser's audio.
  await until(page, 'the sound of the button heard', () => window.orvelle.loudest() > 0.01, 5);
  await new Promise((done) => setTimeout(done, 600));
  // The first page of dresses shows at first; the title screen wrote a dress already.
  const chosen = () => /setting written +dress = \d+/.test(window.orvelle.timeline.split(/touch +btn1 at/).pop());
  await tapUntil(page, 'dressThumb5', 'a dress chosen', chosen);
  await new Promise((done) => setTimeout(done, 800));
  await tapUntil(page, 'cameraButton', 'a photo', claimed, 'cameraButton');
  await new Promise((done) => setTimeout(done, 600));
  await tapUntil(page, 'previewSave', 'the photo saved', () => window.orvelle.host.received.some((t) => t.includes('savePhoto')));
  await until(page, 'the photo in the gallery strip', () => document.querySelectorAll('#gallery img').length === 1, 5);
  const photo = await page.evaluate(async () => {
    const picture = document.querySelector('#gallery img');
    await picture.decode();
    return { width: picture.naturalWidth, height: picture.naturalHeight, download: picture.parentElement.download };
  });
  check(photo.width === screen.width && photo.height === screen.height,
    `the gallery's photo is ${photo.width}x${photo.height}, not the screen's size`);
  check(photo.download.endsWith('.png'), `the gallery's link downloads ${photo.download}`);
  await page.screenshot({ path: join(work, 'dress-up.png') });

  // Home, and the wedding unlocked through the rewarded video's panel.
  await tapUntil(page, 'homeButton', 'the hub', sceneIs, 'GamePlaySceneSelection');
  await until(page, "the hub's entrance again", () =>
    window.orvelle.timeline.split('homeButton').pop().includes('entrance finished'), 10);
  await tapUntil(page, 'royalWedding', 'the video panel', () => !document.getElementById('video').hidden);
  await page.click('#video-watched');
  await until(page, 'the video told watched', () => /setting written +video10Viewed = true/.test(window.orvelle.timeline), 5);
  check(errors.length === 0, `the console has errors: ${errors.join(' | ')}`);
}

// The page at rest, its frame and what it played, against `orvelle play` of its recording.
async function compareWithReplay(page) {
  await page.evaluate(() => new Promise((done) => {
    window.orvelle.paused = true;
    requestAnimationFrame(() => requestAnimationFrame(done));
  }));
  const played = await page.evaluate(() => ({
    recording: window.orvelle.recording(),
    timeline: window.orvelle.timeline,
    received: window.orvelle.host.received,
  }));
  const scenario = join(work, 'recorded.play');
  writeFileSync(scenario, `${played.recording}\nscreenshot frame.png\n`);
  const replayData = join(work, 'replay');
  const jsonl = join(work, 'replay.jsonl');
  const run = spawnSync(orvelle, ['play', '--screen', `${screen.width}x${screen.height}`, '--data', replayData,
    '--jsonl', jsonl, scenario], { encoding: 'utf8' });
  check(run.status === 0, `the recording does not replay (exit ${run.status}):\n${run.stdout.slice(-2000)}${run.stderr.slice(-1000)}`);

  const page_ = events(played.timeline, ['/data/']);
  const replay = events(run.stdout, [`${replayData}/`]);
  const difference = firstDifference(page_, replay);
  check(!difference, `the replay's events differ from the page's at ${difference}`);
  check(page_.length > 50, `the page told only ${page_.length} events`);

  const sent = readFileSync(jsonl, 'utf8').trim().split('\n').map((line) => JSON.parse(line))
    .filter((event) => event.event === 'message sent')
    .map((event) => JSON.stringify([event.name, event.params]));
  const atHost = played.received.map((text) => {
    const message = JSON.parse(text);
    return JSON.stringify([message.calling_method_name, message.calling_method_params || {}]);
  });
  check(JSON.stringify(sent) === JSON.stringify(atHost),
    `the web host received ${atHost.length} texts, the harness recorded ${sent.length}:\n` +
    `${firstDifference(atHost, sent)}`);
  check(atHost.some((m) => m.includes('savePhoto')), 'no savePhoto reached the web host');

  const expected = readFileSync(join(replayData, 'frame.png')).toString('base64');
  const compared = await page.evaluate(async (png) => {
    const picture = new Image();
    picture.src = `data:image/png;base64,${png}`;
    await picture.decode();
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    const want = context.getImageData(0, 0, picture.width, picture.height).data;
    const shown = document.getElementById('screen').getContext('2d').getImageData(0, 0, picture.width, picture.height).data;
    let differing = 0;
    let first = null;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== shown[i] || want[i + 1] !== shown[i + 1] || want[i + 2] !== shown[i + 2]) {
        differing += 1;
        first = first ?? `pixel ${(i / 4) % picture.width},${Math.floor(i / 4 / picture.width)}: ` +
          `shown ${shown.slice(i, i + 3)}, rendered ${want.slice(i, i + 3)}`;
      }
    }
    return { differing, first, width: picture.width, height: picture.height };
  }, expected);
  check(compared.width === screen.width && compared.height === screen.height,
    `orvelle's frame is ${compared.width}x${compared.height}`);
  check(compared.differing === 0, `${compared.differing} pixels of the canvas differ from orvelle's frame; first ${compared.first}`);
  console.log(`replayed alike: ${page_.length} events, ${atHost.length} host texts, every pixel of the frame`);
}

// Hostile texts from the host's side and a canvas resized every frame: the game goes on.
async function badInput(page, errors) {
  const before = await page.evaluate(() => {
    window.orvelle.paused = false;
    return { scene: window.orvelle.scene(), frames: window.orvelle.frames };
  });
  await page.evaluate(() => {
    const hostile = ['', '{', 'null', '[]', '{"calling_method_name": 7}', 'line\nbreak',
      '{"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"99999"}}',
      '{"calling_method_name":"returnFromUnity","calling_method_params":{"bundleid":"\u0000\ud800"}}',
      `{"calling_method_name":"${'x'.repeat(1 << 20)}"}`];
    for (const text of hostile) {
      window.orvelle.host.game.hostText(text);
    }
  });
  for (let i = 0; i < 20; ++i) {
    await page.setViewport({ width: 500 + 23 * i, height: 300 + 17 * i, deviceScaleFactor: 1 + (i % 3) * 0.5, hasTouch: true });
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
  }
  await page.setViewport({ ...screen, deviceScaleFactor: 1, hasTouch: true });
  const after = await page.evaluate(() => ({ scene: window.orvelle.scene(), frames: window.orvelle.frames }));
  check(after.scene === before.scene, `after hostile texts and resizes the scene is ${after.scene}, not ${before.scene}`);
  check(after.frames > before.frames + 15, `the game stopped: ${after.frames - before.frames} frames during 20 resizes`);
  check(errors.length === 0, `the console has errors: ${errors.join(' | ')}`);
}

// The stored settings survive a reload: the wedding, unlocked before it, opens without a video.
async function reloadKeepsSettings(page, errors) {
  const before = await page.evaluate(() => window.orvelle.settingsText());
  check(before !== null && JSON.parse(before).video10Viewed === true,
    `the settings do not hold the watched video: ${before}`);
  await page.reload();
  await until(page, 'the title screen after the reload', () => window.orvelle && window.orvelle.scene() === 'MainMenu', 20);
  await until(page, "the title's entrance after the reload", () => /MainMenu +entrance finished/.test(window.orvelle.timeline), 20);
  await page.screenshot({ path: join(work, 'title.png') });
  await tapUntil(page, 'playBtn', 'the hub', sceneIs, 'GamePlaySceneSelection');
  await until(page, "the hub's entrance", () => /GamePlaySceneSelection +entrance finished/.test(window.orvelle.timeline), 10);
  await tapUntil(page, 'royalWedding', 'the wedding', sceneIs, 'GamePlaySceneWedding');
  const received = await page.evaluate(() => window.orvelle.host.received);
  check(!received.some((text) => text.includes('callUnityAd10')),
    'after a reload the wedding asked for the video again: the settings did not hold');
  await new Promise((done) => setTimeout(done, 3000));
  await page.screenshot({ path: join(work, 'wedding.png') });
  check(errors.length === 0, `the console has errors: ${errors.join(' | ')}`);
}

async function main() {
  check(orvelle && work, 'usage: node chromium.mjs ORVELLE WORK_DIR');
  check(existsSync(chromium), `${chromium} is missing: scripts/install-deps installs Debian's chromium`);
  check(existsSync(join(root, 'build', 'web', 'game.wasm')), 'build/web holds no game: `make web` builds it');
  rmSync(work, { recursive: true, force: true });
  mkdirSync(work, { recursive: true });
  const address = await serve();
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', `--window-size=${screen.width},${screen.height}`],
  });
  const page = await browser.newPage();
  shownPage = page;
  await page.setViewport({ ...screen, deviceScaleFactor: 1, hasTouch: true });
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(message.text());
    }
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${address}?record&screen=${screen.width}x${screen.height}`);
  await play(page, errors);
  await compareWithReplay(page);
  await badInput(page, errors);
  await reloadKeepsSettings(page, errors);
  console.log('passed');
}

try {
  await main();
} catch (error) {
  if (!process.exitCode) {
    console.log(`FAILED: ${error.stack}`);
    process.exitCode = 1;
  }
  // What the page showed and told when it failed.
  await shownPage?.screenshot({ path: join(work, 'failed.png') }).catch(() => {});
  const told = await shownPage?.evaluate(() => window.orvelle?.timeline).catch(() => null);
  if (told) {
    writeFileSync(join(work, 'failed-timeline.txt'), told);
    console.log(`the page's last events:\n${told.trim().split('\n').slice(-12).join('\n')}`);
  }
} finally {
  await browser?.close();
  server?.kill();
}
