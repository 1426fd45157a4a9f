// Figures of the web page in headless chromium, printed (not checked): the title screen's
// first frame after navigation, the download compressed, the frame time (step, render, blit)
// at 960x640 over the browser test's play, and the wasm heap over 200 round trips between the
// hub and an activity, stepped as fast as the page can.
// Usage: node measure.mjs   (after `make web`)
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const web = join(root, 'build', 'web');

const compressed = readdirSync(web).reduce((sum, file) => sum + gzipSync(readFileSync(join(web, file)), { level: 9 }).length, 0);
const raw = readdirSync(web).reduce((sum, file) => sum + readFileSync(join(web, file)).length, 0);
console.log(`download: ${(raw / 1e6).toFixed(2)} MB, ${(compressed / 1e6).toFixed(2)} MB gzip-compressed`);

const server = spawn(join(root, 'scripts', 'serve'), ['--port', '0']);
const address = await new Promise((done) => server.stdout.on('data', (chunk) => {
  const found = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(chunk));
  if (found) done(found[1]);
}));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--window-size=960,640'] });
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 640, deviceScaleFactor: 1 });
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    await page.goto(`${address}?screen=960x640`);
    await page.waitForFunction(() => window.orvelle && window.orvelle.firstFrame !== null, { polling: 10 });
    firsts.push(await page.evaluate(() => window.orvelle.firstFrame));
  }
  console.log(`first frame after navigation: ${firsts.map((t) => t.toFixed(0)).join(', ')} ms`);

  // Frames of the title, hub and an activity played in real time for 20 s.
  await page.goto(`${address}?screen=960x640`);
  await page.waitForFunction(() => window.orvelle && window.orvelle.scene() === 'MainMenu', { polling: 50 });
  const play = async (path, seconds) => {
    await page.evaluate((p) => window.orvelle.tap(p), path);
    await new Promise((done) => setTimeout(done, seconds * 1000));
  };
  await new Promise((done) => setTimeout(done, 4500));
  await play('playBtn', 4);
  await play('brideDressUp', 1);
  await page.evaluate(() => window.orvelle.host.closeInterstitial());
  await new Promise((done) => setTimeout(done, 3000));
  await play('btn1', 1);
  await play('dressThumb5', 2);
  await play('cameraButton', 1);
  await play('previewSave', 2);
  const times = await page.evaluate(() => window.orvelle.frameTimes.slice(1).sort((a, b) => a - b));
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
  console.log(`frame at 960x640 over ${times.length} frames: median ${at(0.5).toFixed(2)} ms, ` +
    `95th percentile ${at(0.95).toFixed(2)} ms, slowest ${times[times.length - 1].toFixed(2)} ms`);

  // 200 round trips between the hub and the bride dress-up, in game time.
  const trips = await page.evaluate(async () => {
    const o = window.orvelle;
    o.paused = true;
    o.tap('homeButton');
    o.stepFrames(240);
    const roundTrip = () => {
      o.tap('brideDressUp');
      o.stepFrames(30);
      o.host.closeInterstitial();
      o.stepFrames(150);
      o.tap('homeButton');
      o.stepFrames(240);
    };
    const samples = [];
    const entered = () => (o.timeline.match(/GamePlaySceneDressUp +entrance finished/g) || []).length;
    const before = entered();
    for (let i = 0; i <= 200; ++i) {
      if (i % 50 === 0) {
        samples.push({ trip: i, scene: o.scene(), inUse: o.heapInUse(), memory: o.heapBytes() });
      }
      roundTrip();
    }
    samples.push({ trip: 'dress-up entered', scene: entered() - before, inUse: '-', memory: '-' });
    return samples;
  });
  for (const sample of trips) {
    console.log(`after ${sample.trip} round trips: ${sample.scene}, heap in use ${sample.inUse} bytes, wasm memory ${sample.memory} bytes`);
  }
} finally {
  await browser.close();
  server.kill();
}
