// The browser test of the web build:
//   node web/browser_test.mjs BUILD_WEB_DIR HEADLESS_ALGEBRA
// serves the built page, opens it in headless Chromium and
//  1. types a sign-in and a lesson's answers as keyboard events, one key
//     each time the course waits for a key, and compares the canvas with
//     the headless course's screenshot of the same key script and seed:
//     every pixel the same (and every course pixel one whole block of
//     canvas pixels);
//  2. reloads the page and finds the records the first loads saved;
//  3. leaves the page in the middle of a lesson: the unit's work is stored;
//  4. prints the progress report: the page is downloaded, with the lines
//     the headless course prints;
//  5. downloads the records as a zip, empties the browser's storage, loads
//     the zip back and finds the same records;
//  6. presses the read-aloud key on a problem: the page hands the browser's
//     speech synthesis (a stub that records it) the words the headless
//     course traces.
// Ends with status 0 when all hold, 1 otherwise.
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';

import { Chromium, keysOfScript } from './chromium.mjs';
import { serveDirectory } from './serve.mjs';

const [pageDir, headlessCourse] = process.argv.slice(2);
if (!pageDir || !headlessCourse) {
  console.error('usage: node web/browser_test.mjs BUILD_WEB_DIR HEADLESS_ALGEBRA');
  process.exit(2);
}

// The runs compared: the first program, the seed and the keys typed.
const runs = [
  { name: 'sign-in and Linear Equations practice answers', start: 'TAMRI1', seed: 7,
    keys: '"mary" <Enter> "smith" <Enter> "3" "1" "3" "5" <Enter> "2" <Backspace> "-4" <Enter>' },
  { name: 'sign-in and a Real Numbers lesson', start: 'TAMRI1', seed: 11,
    keys: '"ada" <Enter> "lovel" <Enter> "1" "1" "1" <Right> <Right> <Enter> <Space>' },
];

// The RGB of a PNG the headless course wrote (8-bit palette or RGB, any filter).
function pixelsOfPng(bytes) {
  let at = 8;
  let width = 0, height = 0, depth = 0, colourType = 0, palette = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colourType = body[9];
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const channels = colourType === 3 ? 1 : 3;
  const bitsPerPixel = depth * channels;
  const rowBytes = Math.ceil(width * bitsPerPixel / 8);
  const step = Math.max(1, bitsPerPixel / 8);
  const rows = [];
  let previous = Buffer.alloc(rowBytes);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (rowBytes + 1)];
    const row = Buffer.from(raw.subarray(y * (rowBytes + 1) + 1, (y + 1) * (rowBytes + 1)));
    for (let x = 0; x < rowBytes; x += 1) {
      const a = x >= step ? row[x - step] : 0;
      const b = previous[x];
      const c = x >= step ? previous[x - step] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[x] = (row[x] + add) & 0xff;
    }
    rows.push(row);
    previous = row;
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      let colour;
      if (colourType === 3) {
        const bit = x * depth;
        const index = (rows[y][bit >> 3] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        colour = palette.subarray(index * 3, index * 3 + 3);
      } else {
        colour = rows[y].subarray(x * 3, x * 3 + 3);
      }
      colour.copy(rgb, (y * width + x) * 3);
    }
  }
  return { width, height, rgb };
}

// The headless course's last screen, printer output and spoken words of a run.
function headlessRun(run) {
  const work = mkdtempSync(join(tmpdir(), 'algebra-headless-'));
  try {
    writeFileSync(join(work, 'keys.txt'), run.keys);
    execFileSync(headlessCourse, ['--headless', '--data-dir', work, '--start', run.start, '--seed', String(run.seed),
      '--keys', join(work, 'keys.txt'), '--screenshot', join(work, 'screen.png'), '--trace', join(work, 'trace.jsonl')],
    { stdio: ['ignore', 'ignore', 'inherit'] });
    const printed = existsSync(join(work, 'LPT1.TXT')) ? readFileSync(join(work, 'LPT1.TXT'), 'latin1') : '';
    const said = readFileSync(join(work, 'trace.jsonl'), 'utf8').split('\n').filter((line) => line !== '')
      .map((line) => JSON.parse(line)).filter((event) => event.event === 'speech').map((event) => event.words);
    return { screen: pixelsOfPng(readFileSync(join(work, 'screen.png'))), printed, said };
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// The path of the next download the browser completes.
function nextDownload(browser, directory) {
  return new Promise((done) => {
    const listener = (message) => {
      if (message.method === 'Browser.downloadProgress' && message.params.state === 'completed') {
        browser.listeners = browser.listeners.filter((l) => l !== listener);
        done(join(directory, message.params.guid));
      }
    };
    browser.listeners.push(listener);
  });
}

// The files of a zip archive of stored entries, as the page writes them.
function filesOfStoredZip(bytes) {
  const files = {};
  let at = 0;
  while (bytes.readUInt32LE(at) === 0x04034b50) {
    const size = bytes.readUInt32LE(at + 18);
    const nameLength = bytes.readUInt16LE(at + 26);
    const extraLength = bytes.readUInt16LE(at + 28);
    const name = bytes.toString('utf8', at + 30, at + 30 + nameLength);
    const dataAt = at + 30 + nameLength + extraLength;
    files[name] = Array.from(bytes.subarray(dataAt, dataAt + size)).join(',');
    at = dataAt + size;
  }
  return files;
}

// Waits until the page's course waits for a key with nothing typed;
// returns how many such waits it has begun.
function waitForCourse(page, after = 0) {
  return page.evaluate(`new Promise((done) => {
    const look = () => (typeof Module !== 'undefined' && Module.course && Module.calledRun)
      ? Module.course.whenWaiting(${after}).then(done) : setTimeout(look, 10);
    look();
  })`);
}

async function typeScript(page, keys) {
  let waits = await waitForCourse(page);
  for (const key of keys) {
    await page.type(key);
    waits = await waitForCourse(page, waits);
  }
}

function describeDifference(expected, screen) {
  const actual = Buffer.from(screen.rgb, 'hex');
  if (expected.width !== 320 || expected.height !== 200) return 'the headless screenshot is not 320 x 200';
  let differing = 0, first = null;
  for (let i = 0; i < 320 * 200; i += 1) {
    if (actual.compare(expected.rgb, i * 3, i * 3 + 3, i * 3, i * 3 + 3) !== 0) {
      differing += 1;
      if (first === null) first = i;
    }
  }
  if (differing === 0) return null;
  return `${differing} pixels differ, the first at x ${first % 320}, y ${Math.floor(first / 320)}`;
}

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures += 1;
}

const server = await serveDirectory(pageDir);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await Chromium.start();
const downloads = mkdtempSync(join(tmpdir(), 'algebra-downloads-'));
const recordsNow = 'Object.fromEntries(Module.course.listFiles().map((n) => [n, Array.from(Module.course.readFile(n)).join(",")]))';
try {
  await browser.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true });
  const page = await browser.newPage();
  for (const run of runs) {
    await page.navigate(`${base}?start=${run.start}&seed=${run.seed}`);
    await typeScript(page, keysOfScript(run.keys));
    const screen = await page.evaluate('Module.course.screen()');
    const wholeBlocks = screen.width === 320 * screen.across && screen.height === 200 * screen.down &&
      screen.down === Math.round(1.2 * screen.across);
    check(wholeBlocks, `${run.name}: canvas ${screen.width} x ${screen.height}, ${screen.across} x ${screen.down} per pixel`);
    const difference = describeDifference(headlessRun(run).screen, screen);
    check(difference === null, `${run.name}: the canvas is the headless screenshot`, difference || '');
  }

  // The records the first run saved are in the browser's storage.
  await page.evaluate('Module.course.whenSaved()');
  const saved = await page.evaluate(recordsNow);
  const names = Object.keys(saved);
  check(names.length > 0, 'the sign-ins saved record files', names.join(' '));
  check(Object.values(saved).some((bytes) => String.fromCharCode(...bytes.split(',').map(Number)).toUpperCase()
    .includes('SMITH')), 'a record file holds the student signed in');
  await page.reload();
  await waitForCourse(page);
  const reloaded = await page.evaluate(recordsNow);
  check(JSON.stringify(reloaded) === JSON.stringify(saved), 'after a reload the records are the same',
    Object.keys(reloaded).join(' '));

  // Leaving the page in the middle of a lesson stores the unit's work.
  await page.navigate(`${base}?start=TAMRI1&seed=5`);
  await typeScript(page, keysOfScript('"tom" <Enter> "close" <Enter> "3" "1" "3" "5" <Enter> "1" <Enter>'));
  await page.evaluate('Module.course.whenSaved()');
  const inLesson = await page.evaluate(recordsNow);
  await page.reload();
  await waitForCourse(page);
  const afterLeaving = await page.evaluate(recordsNow);
  const changed = Object.keys(afterLeaving).filter((name) => afterLeaving[name] !== inLesson[name]);
  check(changed.length > 0, 'leaving the page in a lesson stores the unit\'s work', changed.join(' '));

  // The progress report on the printer becomes a download.
  const report = { start: 'TAMRI1', seed: 3, keys: '"ida" <Enter> "print" <Enter> "4" "2"' };
  await page.navigate(`${base}?start=${report.start}&seed=${report.seed}`);
  const printout = nextDownload(browser, downloads);
  await typeScript(page, keysOfScript(report.keys));
  const downloaded = readFileSync(await printout, 'latin1').replace(/\r\n/g, '\n');
  const headlessPrinted = headlessRun(report).printed;
  check(downloaded.startsWith('Progress Report for Ida Print:'), 'the printed report is downloaded',
    JSON.stringify(downloaded.slice(0, 40)));
  check(downloaded + '\f' === headlessPrinted, 'the download holds the lines the headless course prints');

  // Records downloaded, storage emptied, the download loaded back.
  await page.evaluate('Module.course.whenSaved()');
  const before = await page.evaluate(recordsNow);
  const archive = nextDownload(browser, downloads);
  await page.evaluate('document.getElementById("download-records").click()');
  // Saved under the download's id; loaded back under a zip's name.
  const zipPath = join(downloads, 'records.zip');
  copyFileSync(await archive, zipPath);
  check(JSON.stringify(filesOfStoredZip(readFileSync(zipPath))) === JSON.stringify(before),
    'the records download holds every record file', Object.keys(before).join(' '));
  await page.send('Storage.clearDataForOrigin', { origin: base.replace(/\/$/, ''), storageTypes: 'indexeddb' });
  await page.reload();
  await waitForCourse(page);
  const emptied = await page.evaluate('Module.course.listFiles()');
  check(emptied.length === 0, 'with the storage emptied the page has no records', emptied.join(' '));
  const { root } = await page.send('DOM.getDocument');
  const { nodeId } = await page.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#load-records' });
  const loadedAgain = browser.nextEvent('Page.loadEventFired', page.sessionId);
  await page.send('DOM.setFileInputFiles', { nodeId, files: [zipPath] });
  await loadedAgain;
  await waitForCourse(page);
  const restored = await page.evaluate(recordsNow);
  check(JSON.stringify(restored) === JSON.stringify(before), 'loading the download back restores the records',
    Object.keys(restored).join(' '));

  // The read-aloud key on a Linear Equations problem, the browser's speech
  // synthesis replaced by a stub that keeps what it is asked to say.
  const reading = { start: 'TAMRI13', seed: 3, keys: '"1" "3"' };
  await page.navigate(`${base}?start=${reading.start}&seed=${reading.seed}`);
  await waitForCourse(page);
  await page.evaluate(`(() => {
    window.saidAloud = [];
    const stub = { speaking: false, pending: false,
      speak(utterance) { window.saidAloud.push(utterance.text); this.speaking = true; },
      cancel() { this.speaking = false; } };
    Object.defineProperty(window, 'speechSynthesis', { configurable: true, value: stub });
    return true;
  })()`);
  await typeScript(page, keysOfScript(reading.keys));
  await page.type('F2');
  const saidAloud = await page.evaluate(`new Promise((done) => {
    const look = () => window.saidAloud.length > 0 ? done(window.saidAloud) : setTimeout(look, 10);
    look();
  })`);
  const headlessSaid = headlessRun({ ...reading, keys: reading.keys + ' <F2>' }).said;
  check(saidAloud.length === 1 && headlessSaid.length === 1 && saidAloud[0] === headlessSaid[0],
    'the read-aloud key hands the browser\'s speech the words the headless course says', JSON.stringify(saidAloud));
  check(headlessSaid.length === 1 && headlessSaid[0].includes('5 j plus 3 equals 38. Type the answer.'),
    'the words are the problem in spoken mathematics', JSON.stringify(headlessSaid));
  if (failures > 0 && page.console.length > 0) console.log('the page said:\n  ' + page.console.slice(-20).join('\n  '));
} catch (error) {
  check(false, 'the browser test ran', error.stack || String(error));
} finally {
  await browser.close();
  server.close();
  rmSync(downloads, { recursive: true, force: true });
}
console.log(failures === 0 ? 'browser test: all passed' : `browser test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
