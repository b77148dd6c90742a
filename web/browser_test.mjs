// The browser test of the web build:
//   node web/browser_test.mjs BUILD_WEB_DIR HEADLESS_ALGEBRA [PART...]
// serves the built page, opens it in headless Chromium and (all parts, or
// the ones named):
//   screens   types a sign-in and a lesson's answers as keyboard events, one
//             key each time the course waits for a key, and finds the canvas
//             equal to the headless course's screenshot of the same key script
//             and seed: every pixel the same, every course pixel one whole
//             block of device pixels, the screen 4:3 at 800 x 600, 1280 x 1024
//             and a device pixel ratio of 1.5;
//   records   reloads the page and finds the records it saved, and those
//             earlier pages kept (in IndexedDB and on leaving);
//   leaving   reloads the page at a lesson's praise many times, closes the tab
//             there and quits the browser there: each time the next page finds
//             the lesson's work stored;
//   tabs      signs students in on several tabs at once: a later tab finds
//             every one of them, and so does the first tab's records download;
//   bell      the bell's audio is suspended but while a bell sounds;
//   printing  prints the progress report: the page is downloaded, with the
//             lines the headless course prints;
//   download  downloads the records as a zip, empties the browser's storage,
//             loads the zip back and finds the same records;
//   speech    presses the read-aloud key on a problem: the page hands the
//             browser's speech synthesis (a stub that records it) the words
//             the headless course traces;
//   spanish   ?lang=es: the canvas is the headless Spanish course's screen
//             at the volume menu and a unit's contents, the page's own words
//             are Spanish and the speech is asked for in Spanish.
// The course starts at the volume menu (the title's pause is left out).
// Ends with status 0 when all hold, 1 otherwise.
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';

import { Chromium, keysOfScript } from './chromium.mjs';
import { serveDirectory } from './serve.mjs';

const [pageDir, headlessCourse, ...partsAsked] = process.argv.slice(2);
if (!pageDir || !headlessCourse) {
  console.error('usage: node web/browser_test.mjs BUILD_WEB_DIR HEADLESS_ALGEBRA [PART...]');
  process.exit(2);
}

// The runs compared: the first program, the seed and the keys typed.
const runs = [
  { name: 'sign-in and Linear Equations practice answers', start: 'VESKO1', seed: 7,
    keys: '"mary" <Enter> "smith" <Enter> "3" "1" "3" "5" <Enter> "2" <Backspace> "-4" <Enter>' },
  { name: 'sign-in and a Real Numbers lesson', start: 'VESKO1', seed: 11,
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
      '--keys', join(work, 'keys.txt'), '--screenshot', join(work, 'screen.png'), '--trace', join(work, 'trace.jsonl'),
      ...(run.language ? ['--language', run.language] : [])],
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
const origin = base.replace(/\/$/, '');
// The record files with something in them (a lookup may make an empty file
// in the page that no write stores).
const recordsNow = `Object.fromEntries(Module.course.listFiles().map((n) => [n, Array.from(Module.course.readFile(n)).join(",")])
  .filter((file) => file[1] !== ''))`;

// A record file's text, as the page has it now.
function fileText(page, name) {
  return page.evaluate(`Module.course.listFiles().includes(${JSON.stringify(name)})
    ? String.fromCharCode(...Module.course.readFile(${JSON.stringify(name)})) : ''`);
}

// The progress digits of a student's record in STUDENTS.DAT's text (names
// padded to 15 and 7 characters), or null.
function progressOf(text, last, first) {
  const at = text.indexOf(last.padEnd(15) + first.padEnd(7));
  return at < 0 ? null : text.slice(at + 22, at + 22 + 144);
}

async function withBrowser(step, options) {
  const browser = await Chromium.start(options);
  try {
    return await step(browser);
  } finally {
    await browser.close();
  }
}

// Empties the page's storage (both stores) from an empty page.
async function emptyStorage(page) {
  await page.navigate('about:blank');
  await page.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb,local_storage' });
}

// ---- The canvas against the headless course, at several window shapes.
const shapes = [
  { width: 800, height: 600, ratio: 1 },
  { width: 1280, height: 1024, ratio: 1 },
  { width: 1280, height: 1024, ratio: 1.5 },
];

// How the canvas sits on the page: its size in device pixels, where it is,
// and how large a canvas the box around it would hold.
const placement = `(() => {
  const canvas = Module.canvas, ratio = window.devicePixelRatio;
  const rect = canvas.getBoundingClientRect(), box = canvas.parentElement;
  return { ratio, width: canvas.width, height: canvas.height, left: rect.left * ratio, top: rect.top * ratio,
           shownWidth: rect.width * ratio, shownHeight: rect.height * ratio, boxWidth: box.clientWidth * ratio,
           boxHeight: (window.innerHeight - box.getBoundingClientRect().top - 8) * ratio };
})()`;

function checkShape(where, shape, screen, placed) {
  // (The layout places in 64ths of a CSS pixel, and the paint snaps to device pixels.)
  const whole = (value) => Math.abs(value - Math.round(value)) < 0.05;
  const n = screen.across;
  const rows = [Math.floor(1.2 * n), Math.ceil(1.2 * n)];
  check(placed.width === 320 * n && placed.height === 240 * n && 3 * placed.width === 4 * placed.height,
    `${where}: the canvas is 4:3, ${n} device pixels a course pixel across`, `${placed.width} x ${placed.height}`);
  check(screen.rowHeights.every((h) => rows.includes(h)), `${where}: a course pixel is 1.2 n device pixels high, rounded`,
    screen.rowHeights.join(' '));
  check(whole(placed.left) && whole(placed.top) && Math.abs(placed.shownWidth - placed.width) < 1e-3 &&
    Math.abs(placed.shownHeight - placed.height) < 1e-3, `${where}: one canvas pixel a device pixel, on whole pixels`,
    `at ${placed.left}, ${placed.top} shown ${placed.shownWidth} x ${placed.shownHeight} in ${placed.boxWidth} x ${placed.boxHeight}`);
  check(320 * (n + 1) > placed.boxWidth || 240 * (n + 1) > placed.boxHeight,
    `${where}: the largest screen the window holds`, `box ${placed.boxWidth} x ${placed.boxHeight}`);
}

async function screensPart(browser) {
  const page = await browser.newPage();
  for (const run of runs) {
    await page.navigate(`${base}?start=${run.start}&seed=${run.seed}`);
    await typeScript(page, keysOfScript(run.keys));
    const difference = describeDifference(headlessRun(run).screen, await page.evaluate('Module.course.screen()'));
    check(difference === null, `${run.name}: the canvas is the headless screenshot`, difference || '');
  }
  // The first run again in windows of other shapes (each a browser of its own).
  const run = runs[0];
  const expected = headlessRun(run).screen;
  for (const shape of shapes) {
    const where = `${run.name} at ${shape.width} x ${shape.height}, ratio ${shape.ratio}`;
    await withBrowser(async (shaped) => {
      const page = await shaped.newPage();
      await page.navigate(`${base}?start=${run.start}&seed=${run.seed}`);
      await typeScript(page, keysOfScript(run.keys));
      const screen = await page.evaluate('Module.course.screen()');
      checkShape(where, shape, screen, await page.evaluate(placement));
      const difference = describeDifference(expected, screen);
      check(difference === null, `${where}: the canvas is the headless screenshot`, difference || '');
    }, { windowSize: [shape.width, shape.height], deviceScale: shape.ratio });
  }
}

// ---- Records kept over a reload (at the volume menu: no unit's work to store on leaving).
async function recordsPart(browser) {
  const page = await browser.newPage();
  await emptyStorage(page);
  await page.navigate(`${base}?start=VESKO1`);
  await typeScript(page, keysOfScript('"mary" <Enter> "smith" <Enter>'));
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

  // What earlier pages kept: files in IndexedDB as they stored them, and
  // the whole files they kept on leaving in the synchronous storage.
  await page.evaluate(`new Promise((done, fail) => {
    const request = indexedDB.open('/data', 21);
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction(['FILE_DATA'], 'readwrite');
      transaction.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188,
        contents: new TextEncoder().encode('kept by an earlier page') }, '/data/OLD.DAT');
      transaction.oncomplete = () => done();
      transaction.onerror = () => fail(transaction.error);
    };
  })`);
  await page.evaluate(`localStorage.setItem('algebra-records-left-unsaved', JSON.stringify({ 'LEFT.DAT': btoa('left') }))`);
  await page.reload();
  await waitForCourse(page);
  const kept = [await fileText(page, 'OLD.DAT'), await fileText(page, 'LEFT.DAT')];
  check(kept[0] === 'kept by an earlier page' && kept[1] === 'left', 'records an earlier page kept are loaded',
    JSON.stringify(kept));
}

// ---- Leaving at a lesson's praise: one Practice problem answered right.
const praised = { start: 'VESKO1', seed: 7, keys: '"mary" <Enter> "smith" <Enter> "3" "1" "3" "8"' };
// The unit's counts in Mary Smith's record once that problem is stored.
const praisedCounts = { at: 32, digits: '1100' };
const reloadsAtPraise = Number(process.env.COURSE_WEB_RELOADS || 50);

async function toPraise(page) {
  await page.navigate(`${base}?start=${praised.start}&seed=${praised.seed}`);
  await typeScript(page, keysOfScript(praised.keys));
}

async function countsStored(page) {
  await waitForCourse(page);
  const digits = progressOf(await fileText(page, 'STUDENTS.DAT'), 'Smith', 'Mary');
  return digits === null ? 'no record' : digits.slice(praisedCounts.at, praisedCounts.at + 4);
}

async function leavingPart(browser) {
  const page = await browser.newPage();
  const lost = [];
  for (let i = 1; i <= reloadsAtPraise; i += 1) {
    await emptyStorage(page);
    await toPraise(page);
    await page.reload();
    const counts = await countsStored(page);
    if (counts !== praisedCounts.digits) lost.push(`reload ${i}: ${counts}`);
  }
  check(lost.length === 0, `reloaded at the praise ${reloadsAtPraise} times: the counts are stored every time`,
    lost.join(', '));

  await emptyStorage(page);
  await toPraise(page);
  await page.close();
  const next = await browser.newPage();
  await next.navigate(`${base}?start=VESKO1`);
  check(await countsStored(next) === praisedCounts.digits, 'the tab closed at the praise: the counts are stored');
  await emptyStorage(next);
}

async function quittingPart() {
  const profile = mkdtempSync(join(tmpdir(), 'algebra-profile-'));
  try {
    await withBrowser(async (browser) => toPraise(await browser.newPage()), { profile });
    const counts = await withBrowser(async (browser) => {
      const page = await browser.newPage();
      await page.navigate(`${base}?start=VESKO1`);
      return countsStored(page);
    }, { profile });
    check(counts === praisedCounts.digits, 'the browser quit at the praise: started again, it has the counts', counts);
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
}

// ---- Several tabs at once on the same records.
const tabStudents = [['ann', 'lee'], ['bob', 'ray'], ['cy', 'fox'], ['dee', 'kim'], ['eve', 'orr']];

// The students of `students` a STUDENTS.DAT text holds.
function studentsIn(text, students) {
  return students.filter(([first, last]) => progressOf(text, cap(last), cap(first)) !== null);
}

// Opens one tab a student, all loaded before any signs in, then signs them
// in at once; returns the students a later tab finds in STUDENTS.DAT, and
// those in the records the first tab downloads.
async function signInAtOnce(browser, students, downloads) {
  const pages = [];
  for (let i = 0; i < students.length; i += 1) {
    const page = await browser.newPage();
    await page.navigate(`${base}?start=VESKO1&seed=${i + 1}`);
    await waitForCourse(page);
    pages.push(page);
  }
  await Promise.all(pages.map((page, i) => typeScript(page, keysOfScript(`"${students[i][0]}" <Enter> "${students[i][1]}" <Enter>`))));
  await Promise.all(pages.map((page) => page.evaluate('Module.course.whenSaved()')));
  const reader = await browser.newPage();
  await reader.navigate(`${base}?start=VESKO1`);
  await waitForCourse(reader);
  const found = studentsIn(await fileText(reader, 'STUDENTS.DAT'), students);
  const archive = nextDownload(browser, downloads);
  await pages[0].evaluate('document.getElementById("download-records").click()');
  const zipped = filesOfStoredZip(readFileSync(await archive))['STUDENTS.DAT'] || '';
  const downloaded = studentsIn(String.fromCharCode(...zipped.split(',').map(Number)), students);
  for (const page of [...pages, reader]) await page.close();
  return { found, downloaded };
}

function cap(name) {
  return name[0].toUpperCase() + name.slice(1);
}

async function tabsPart(browser, downloads) {
  const page = await browser.newPage();
  const named = (found) => found.map(([first, last]) => `${first} ${last}`).join(', ');
  for (const students of [tabStudents.slice(0, 2), tabStudents]) {
    await emptyStorage(page);
    const { found, downloaded } = await signInAtOnce(browser, students, downloads);
    check(found.length === students.length, `${students.length} tabs signed in at once: a later tab finds every student`,
      'found ' + named(found));
    check(downloaded.length === students.length, `${students.length} tabs: the first tab's records download has every student`,
      'has ' + named(downloaded));
  }
  await page.close();
}

// ---- The bell's audio runs only while a bell sounds.
async function bellPart(browser) {
  const page = await browser.newPage();
  await page.navigate(`${base}?start=VESKO1&seed=7`);
  // In a practice problem a key the answer does not take rings the bell.
  await typeScript(page, keysOfScript('"mary" <Enter> "smith" <Enter> "3" "1" "3"'));
  const states = [await page.evaluate('Module.course.audioState')];
  const quietWithin = `new Promise((done) => {
    const until = performance.now() + 3000;
    const look = () => Module.course.audioState === 'suspended' || performance.now() > until
      ? done(Module.course.audioState) : setTimeout(look, 20);
    look();
  })`;
  for (let bell = 0; bell < 2; bell += 1) {
    await typeScript(page, ['x']);
    states.push(await page.evaluate('Module.course.audioState'), await page.evaluate(quietWithin));
  }
  check(states.join(' ') === 'suspended running suspended running suspended',
    'the audio is suspended until a bell, runs for it and is suspended again after it', states.join(' '));
}

// ---- The read-aloud key on a Linear Equations problem, the browser's
// speech synthesis replaced by a stub that keeps what it is asked to say.
async function speechPart(browser) {
  const page = await browser.newPage();
  const reading = { start: 'TAMRI13', seed: 3, keys: '"1" "3"' };
  await page.navigate(`${base}?start=${reading.start}&seed=${reading.seed}`);
  await waitForCourse(page);
  await page.evaluate(`(() => {
    window.saidAloud = [];
    window.voicesUsed = [];
    const stub = { speaking: false, pending: false,
      speak(utterance) { window.saidAloud.push(utterance.text); window.voicesUsed.push(utterance.lang); this.speaking = true; },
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
  check(headlessSaid.length === 1 && headlessSaid[0].startsWith('Solve: 5 j plus 3 equals 38.') &&
    headlessSaid[0].endsWith('Type the answer. Lesson 1, problem 1, Practice.'),
    'the words are the problem first, in spoken mathematics, and the place last', JSON.stringify(headlessSaid));
  // The course in Spanish tells the page's speech its language: the browser's Spanish voice.
  const voicesUsed = await page.evaluate(`(() => {
    Module.courseSpeech.setLanguage('es');
    Module.courseSpeech.speak('x más 1');
    Module.courseSpeech.setLanguage('en');
    Module.courseSpeech.speak('x plus 1');
    return window.voicesUsed;
  })()`);
  check(JSON.stringify(voicesUsed) === JSON.stringify(['en-US', 'es', 'en-US']),
    'each utterance is said in the voice of the course\'s language', JSON.stringify(voicesUsed));
}

// ---- The course and the page in Spanish (?lang=es).
async function spanishPart(browser) {
  const page = await browser.newPage();
  const signIn = { start: 'VESKO1', seed: 3, language: 'es', keys: '"ana" <Enter> "lopez" <Enter>' };
  await page.navigate(`${base}?start=${signIn.start}&seed=${signIn.seed}&lang=es`);
  await waitForCourse(page);
  const pageWords = await page.evaluate(`({ lang: document.documentElement.lang,
    status: document.getElementById('status').textContent,
    button: document.getElementById('download-records').textContent })`);
  check(pageWords.lang === 'es' && pageWords.status === 'Escribe con el teclado para trabajar en el curso.' &&
    pageWords.button === 'Descargar registros', 'the page says its own words in Spanish', JSON.stringify(pageWords));
  await page.evaluate(`(() => {
    window.saidIn = [];
    const stub = { speaking: false, pending: false,
      speak(utterance) { window.saidIn.push(utterance.lang + ' ' + utterance.text); }, cancel() {} };
    Object.defineProperty(window, 'speechSynthesis', { configurable: true, value: stub });
    return true;
  })()`);
  await typeScript(page, keysOfScript(signIn.keys));
  let difference = describeDifference(headlessRun(signIn).screen, await page.evaluate('Module.course.screen()'));
  check(difference === null, 'Spanish volume menu: the canvas is the headless Spanish screenshot', difference || '');
  await typeScript(page, keysOfScript('"1"'));
  difference = describeDifference(headlessRun({ ...signIn, keys: signIn.keys + ' "1"' }).screen,
    await page.evaluate('Module.course.screen()'));
  check(difference === null, 'Spanish unit contents: the canvas is the headless Spanish screenshot', difference || '');
  await page.type('F2');
  const said = await page.evaluate(`new Promise((done) => {
    const look = () => window.saidIn.length > 0 ? done(window.saidIn) : setTimeout(look, 10);
    look();
  })`);
  check(said.length === 1 && said[0].startsWith('es ') && said[0].includes('eliges'),
    'the read-aloud key asks the browser\'s speech for Spanish words', JSON.stringify(said));
}

// ---- The printed report and the records as a download.
async function printingPart(browser, downloads) {
  const page = await browser.newPage();
  const report = { start: 'VESKO1', seed: 3, keys: '"ida" <Enter> "print" <Enter> "4" "2"' };
  await page.navigate(`${base}?start=${report.start}&seed=${report.seed}`);
  const printout = nextDownload(browser, downloads);
  await typeScript(page, keysOfScript(report.keys));
  const downloaded = readFileSync(await printout, 'latin1').replace(/\r\n/g, '\n');
  const headlessPrinted = headlessRun(report).printed;
  check(downloaded.startsWith('Progress Report for Ida Print:'), 'the printed report is downloaded',
    JSON.stringify(downloaded.slice(0, 40)));
  check(downloaded + '\f' === headlessPrinted, 'the download holds the lines the headless course prints');
}

async function downloadPart(browser, downloads) {
  const page = await browser.newPage();
  await page.navigate(`${base}?start=${runs[0].start}&seed=${runs[0].seed}`);
  await typeScript(page, keysOfScript(runs[0].keys));
  await page.evaluate('Module.course.whenSaved()');
  const before = await page.evaluate(recordsNow);
  const archive = nextDownload(browser, downloads);
  await page.evaluate('document.getElementById("download-records").click()');
  // Saved under the download's id; loaded back under a zip's name.
  const zipPath = join(downloads, 'records.zip');
  copyFileSync(await archive, zipPath);
  check(JSON.stringify(filesOfStoredZip(readFileSync(zipPath))) === JSON.stringify(before),
    'the records download holds every record file', Object.keys(before).join(' '));
  await emptyStorage(page);
  await page.navigate(`${base}?start=VESKO1`);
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

  // Files of which one has no plain name: refused as a whole, nothing written.
  const refusedDir = mkdtempSync(join(downloads, 'refused-'));
  writeFileSync(join(refusedDir, 'STUDENTS.DAT'), 'not records');
  writeFileSync(join(refusedDir, 'bad:name.DAT'), 'x');
  const { root: again } = await page.send('DOM.getDocument');
  const { nodeId: input } = await page.send('DOM.querySelector', { nodeId: again.nodeId, selector: '#load-records' });
  await page.send('DOM.setFileInputFiles', { nodeId: input, files: [join(refusedDir, 'STUDENTS.DAT'), join(refusedDir, 'bad:name.DAT')] });
  const said = await page.evaluate(`new Promise((done) => {
    const look = () => document.getElementById('status').textContent.startsWith('Cannot load')
      ? done(document.getElementById('status').textContent) : setTimeout(look, 10);
    look();
  })`, 10);
  await page.reload();
  await waitForCourse(page);
  check(JSON.stringify(await page.evaluate(recordsNow)) === JSON.stringify(before),
    'a load with a file of no plain name is refused and changes no record', said);
}

const parts = {
  screens: (browser) => screensPart(browser),
  records: (browser) => recordsPart(browser),
  leaving: async (browser) => {
    await leavingPart(browser);
    await quittingPart();
  },
  tabs: (browser, downloads) => tabsPart(browser, downloads),
  bell: (browser) => bellPart(browser),
  printing: (browser, downloads) => printingPart(browser, downloads),
  download: (browser, downloads) => downloadPart(browser, downloads),
  speech: (browser) => speechPart(browser),
  spanish: (browser) => spanishPart(browser),
};
const unknown = partsAsked.filter((name) => !(name in parts));
if (unknown.length > 0) {
  console.error(`no part ${unknown.join(', ')} (parts: ${Object.keys(parts).join(' ')})`);
  process.exit(2);
}

const downloads = mkdtempSync(join(tmpdir(), 'algebra-downloads-'));
try {
  for (const [name, part] of Object.entries(parts)) {
    if (partsAsked.length > 0 && !partsAsked.includes(name)) continue;
    const started = Date.now();
    await withBrowser(async (browser) => {
      await browser.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true });
      try {
        await part(browser, downloads);
      } catch (error) {
        check(false, `the ${name} part ran`, error.stack || String(error));
      }
      if (failures > 0) {
        for (const line of browser.pageConsole().slice(-20)) console.log('  the page said: ' + line);
      }
    });
    console.log(`(${name}: ${((Date.now() - started) / 1000).toFixed(1)} s)`);
  }
} finally {
  server.close();
  rmSync(downloads, { recursive: true, force: true });
}
console.log(failures === 0 ? 'browser test: all passed' : `browser test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
