// The classroom server in a real browser:
//   node server/classroom_browser_test.mjs ALGEBRA
// starts `ALGEBRA serve` on a free port with a teacher's password, and in
// headless Chromium
//  1. opens the student page, signs in and answers a Practice problem, one
//     key each time the course waits for one; the canvas holds the screen
//     at 4:3 in whole blocks; the bell sounds, and its audio is suspended
//     after it;
//  2. reloads the tab: the same course comes back at the same screen;
//  3. closes the tab in the middle of the lesson: the unit's work is in the
//     records; opens the page in a new tab, signs in again (the same
//     record), works two problems and goes back to the menu: stored; and
//     the course of the closed tab, which ends later, overwrites none of it;
//  4. opens /teacher: refused without the password; signed in, it shows the
//     student; its CSV equals `ALGEBRA report` of the data directory;
//  5. the student answers three Practice problems wrong: within seconds the
//     teacher's page (not reloaded) shows the counts and the help mark;
//  6. the teacher opens the student's screen: the view shows the student's
//     pixels and what they type, the student's page says a teacher
//     watches (until the view closes), and a key on the view reaches nobody;
//  7. the student leaves the unit: the class report on the teacher's page
//     (not reloaded) shows the stored work within seconds;
//  8. the teacher adds a class list chosen as a CSV file, then renames the
//     student, who is signed in: refused, then with "even if they may be
//     signed in now" their course stores the work and ends; the student
//     signs in with the new name and works on in the same record, and the
//     old name signs in as a new student with no work;
//  9. the teacher watches the student and signs out: the view says it is
//     closed and the student's notice goes;
// 10. opens a student page with ?lang=es: the page's words and the course
//     the server starts for it are Spanish;
// 11. stops the server with SIGTERM: it ends with status 0.
// Ends with status 0 when all hold, 1 otherwise.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

import { Chromium } from '../web/chromium.mjs';

const [algebra] = process.argv.slice(2);
if (!algebra) {
  console.error('usage: node server/classroom_browser_test.mjs ALGEBRA');
  process.exit(2);
}

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures += 1;
}

const dataDir = mkdtempSync(join(tmpdir(), 'algebra-class-'));
const passwordFile = join(dataDir, 'teacher.hash');
execFileSync(algebra, ['serve', '--hash-password', passwordFile], { input: 'chalk board\n' });

const server = spawn(algebra, ['serve', '--data-dir', dataDir, '--listen', '127.0.0.1:0', '--start', 'VESKO1',
  '--seed', '5', '--teacher-password-file', passwordFile], { stdio: ['ignore', 'pipe', 'inherit'] });
const serverEnded = new Promise((done) => server.once('exit', (code) => done(code)));
const port = await new Promise((done, fail) => {
  const lines = createInterface({ input: server.stdout });
  lines.on('line', (line) => {
    const found = /^Students open http:\/\/127\.0\.0\.1:(\d+)\//.exec(line);
    if (found) done(Number(found[1]));
  });
  server.once('exit', () => fail(new Error('the server ended before it listened')));
});
const base = `http://127.0.0.1:${port}/`;

function report() {
  // The byte-order mark goes, as a page's text() leaves it out of the CSV it fetched.
  return execFileSync(algebra, ['report', '--data-dir', dataDir], { encoding: 'utf8' }).replace(/^\uFEFF/, '');
}
// Practice problems tried by the student over all rows of the report.
function triedBy(last, first) {
  return report().split('\r\n').filter((line) => line.startsWith(`${last},${first},`))
    .map((line) => line.split(',')).filter((fields) => !/test/i.test(fields[4]))
    .reduce((sum, fields) => sum + Number(fields[5]), 0);
}
async function eventually(test, seconds = 10) {
  for (let i = 0; i < seconds * 10; i += 1) {
    if (test()) return true;
    await new Promise((done) => setTimeout(done, 100));
  }
  return test();
}

// Polls the async `test` for up to `seconds`.
async function until(test, seconds = 5) {
  for (let i = 0; i < seconds * 20; i += 1) {
    if (await test()) return true;
    await new Promise((done) => setTimeout(done, 50));
  }
  return false;
}

function waitForCourse(page, after = 0) {
  return page.evaluate(`new Promise((done) => {
    const look = () => window.classroom ? window.classroom.whenWaiting(${after}).then(done) : setTimeout(look, 10);
    look();
  })`);
}
async function typeKeys(page, keys) {
  let waits = await waitForCourse(page);
  for (const key of keys) {
    await page.type(key);
    waits = await waitForCourse(page, waits);
  }
}
const letters = (text) => Array.from(text);
const signInAndPractise = (first, last) => [...letters(first), 'Enter', ...letters(last), 'Enter', '3', '1', '3'];

// Fills the form of `page` posted to `action` (text fields by name, boxes
// true or false) and sends it; the answer page's text.
async function submitForm(page, action, values) {
  const loaded = browser.nextEvent('Page.loadEventFired', page.sessionId);
  await page.evaluate(`(() => {
    const form = document.querySelector('form[action="${action}"]');
    for (const [name, value] of Object.entries(${JSON.stringify(values)})) {
      const field = form.elements[name];
      if (field.type === 'checkbox') field.checked = value; else field.value = value;
    }
    form.submit();
    return true;
  })()`);
  await loaded;
  return page.evaluate('document.body.innerText');
}

async function pageTargets(browser) {
  const { targetInfos } = await browser.send('Target.getTargets');
  return targetInfos.filter((target) => target.type === 'page' && target.url.startsWith(base));
}

const browser = await Chromium.start();
try {
  // 1. A sign-in and an answered problem.
  const page = await browser.newPage();
  await page.navigate(base);
  await typeKeys(page, signInAndPractise('fay', 'lin'));
  // A key the answer does not take rings the bell: the audio runs for it and is suspended after it.
  const states = [await page.evaluate('window.classroom.audioState')];
  await typeKeys(page, ['x']);
  states.push(await page.evaluate('window.classroom.audioState'), await page.evaluate(`new Promise((done) => {
    const until = performance.now() + 3000;
    const look = () => window.classroom.audioState === 'suspended' || performance.now() > until
      ? done(window.classroom.audioState) : setTimeout(look, 20);
    look();
  })`));
  check(states.join(' ') === 'suspended running suspended', 'the bell sounds on the page, its audio suspended after it',
    states.join(' '));
  await typeKeys(page, ['0', 'Enter']);
  // (screen() fails unless every course pixel is one block of one colour.)
  const canvas = await page.evaluate('window.classroom.screen()');
  check(canvas.width === 320 * canvas.across && canvas.height === 240 * canvas.across,
    `the canvas is ${canvas.width} x ${canvas.height}, 4:3 in whole blocks`, `rows ${canvas.rowHeights.join(' ')} high`);
  const inLesson = await page.evaluate('window.classroom.pixels()');
  check(/[123]/.test(inLesson), 'the screen reached the page');
  const palette = ['000000', '55ffff', 'ff55ff', 'ffffff'];
  check(canvas.rgb === Array.from(inLesson, (index) => palette[index]).join(''), 'the canvas shows the screen the server sent');

  // The read-aloud key: the page says the course's words, the screen stays as it was.
  await page.type('F2');
  let spoken = [];
  for (let i = 0; i < 50 && spoken.length === 0; i += 1) {
    spoken = await page.evaluate('window.classroom.spoken');
    if (spoken.length === 0) await new Promise((done) => setTimeout(done, 100));
  }
  check(spoken.length === 1 && spoken[0].length > 0, 'the read-aloud key has the page say the screen', JSON.stringify(spoken));
  check(await page.evaluate('window.classroom.pixels()') === inLesson, 'reading aloud leaves the screen as it was');

  // 2. A reload finds the same course.
  await page.reload();
  await waitForCourse(page);
  check(await page.evaluate('window.classroom.pixels()') === inLesson, 'after a reload the same course shows the same screen');

  // 3. The tab closed in the lesson: the work is stored; a new tab goes on from the records.
  for (const target of await pageTargets(browser)) await browser.send('Target.closeTarget', { targetId: target.targetId });
  check(await eventually(() => triedBy('Lin', 'Fay') === 1), 'closing the tab in a lesson stores the unit\'s work',
    String(triedBy('Lin', 'Fay')));
  const again = await browser.newPage();
  await again.navigate(base);
  await typeKeys(again, [...signInAndPractise('fay', 'lin'), '0', 'Enter', 'Right', '0', 'Enter', 'Left', '4', '6']);
  const rows = report().split('\r\n').filter((line) => line.startsWith('Lin,Fay,'));
  check(rows.length === 35 && triedBy('Lin', 'Fay') === 2, 'in a new tab the same student\'s record takes the new work',
    `${rows.length} rows, ${triedBy('Lin', 'Fay')} tried`);
  await typeKeys(again, ['3']);  // into the unit again: signed in and in a unit for the teacher

  // 4. The teacher's page.
  const teacher = await browser.newPage();
  await teacher.navigate(base + 'teacher');
  const refused = await teacher.evaluate('document.body.innerText');
  check(refused.includes('Password') && !refused.includes('Lin'), 'without the password the teacher\'s page shows only the sign-in');
  const status = await teacher.evaluate(`fetch('/teacher/report.csv').then((r) => r.status)`);
  check(status === 401, 'the CSV is refused without the password', String(status));
  const signedIn = browser.nextEvent('Page.loadEventFired', teacher.sessionId);
  await teacher.evaluate(`document.querySelector('input[name=password]').value = 'chalk board';
    document.querySelector('form').submit(); true`);
  await signedIn;
  const shown = await teacher.evaluate('document.getElementById("signed-in").innerText');
  check(/Lin\s+Fay/.test(shown), 'signed in, the teacher sees the student signed in now', JSON.stringify(shown));
  const csv = await teacher.evaluate(`fetch('/teacher/report.csv').then((r) => r.text())`);
  check(csv === report(), 'the CSV equals the report of the data directory');

  // 5. Live: three wrong Practice answers show on the teacher's page within seconds, without a reload.
  await teacher.evaluate('window.stayed = true');
  await typeKeys(again, ['1', '3', '0', 'Enter', 'Right', '0', 'Enter', 'Right', '0', 'Enter']);
  const answered = Date.now();
  const helpRow = `(document.querySelector('#signed-in tr.help') || { innerText: '' }).innerText`;
  let row = '';
  await until(async () => {
    row = await teacher.evaluate(helpRow);
    return row.includes('0 of 3') && row.includes('3 wrong in a row');
  });
  const seconds = (Date.now() - answered) / 1000;
  check(row.includes('Lin') && row.includes('0 of 3') && row.includes('3 wrong in a row') && seconds < 5,
    'the teacher\'s page shows the counts and the help mark within seconds', `${JSON.stringify(row)} after ${seconds} s`);
  check(await teacher.evaluate('window.stayed === true && window.teacherPage.live'), 'the page was not reloaded for it');

  // 6. The student's screen over the shoulder: the same pixels, the typed characters, no key back.
  const watchUrl = await teacher.evaluate(`document.querySelector('#signed-in tr.help a[href^="/watch"]').href`);
  const watch = await browser.newPage();
  await watch.navigate(watchUrl);
  const sameScreen = async () => {
    const want = await again.evaluate('window.classroom.pixels()');
    return until(async () => await watch.evaluate('window.classroom.pixels()') === want);
  };
  const notice = `!document.getElementById('watched').hidden`;
  check(await sameScreen(), 'the teacher\'s view shows the student\'s screen');
  check(await until(async () => await again.evaluate(notice)), 'the student\'s page says a teacher watches');
  await typeKeys(again, ['Right', '1', '2']);
  check(await sameScreen(), 'the view follows what the student types');
  const before = await again.evaluate('window.classroom.pixels()');
  await watch.type('9');
  await new Promise((done) => setTimeout(done, 500));
  check(await again.evaluate('window.classroom.pixels()') === before, 'a key on the view never reaches the student');
  await watch.close();
  check(await until(async () => !await again.evaluate(notice)), 'the notice goes when the teacher stops watching');

  // 7. Leaving the unit stores the work: the report part of the teacher's page follows, not reloaded.
  const reportPart = `document.getElementById('class-report').innerText`;
  const reportBefore = await teacher.evaluate(reportPart);
  await typeKeys(again, ['Enter', 'Left', '4', '6']);
  const left = Date.now();
  check(await until(async () => await teacher.evaluate('window.teacherPage.reports') > 0) &&
    await teacher.evaluate(reportPart) !== reportBefore && triedBy('Lin', 'Fay') === 4,
  'the teacher\'s report shows the stored work within seconds', `${(Date.now() - left) / 1000} s`);
  check(await teacher.evaluate('window.stayed === true'), 'the page was not reloaded for it');

  // 8. A class list as a file, and a rename seen at the next sign-in.
  await teacher.navigate(base + 'teacher/class');
  const classList = join(dataDir, 'class 7b.csv');
  writeFileSync(classList, '\uFEFFlast,first\r\nRay,Bob\r\n');
  const { root } = await teacher.send('DOM.getDocument');
  const { nodeId } = await teacher.send('DOM.querySelector', { nodeId: root.nodeId, selector: 'input[type=file]' });
  await teacher.send('DOM.setFileInputFiles', { nodeId, files: [classList] });
  const imported = await submitForm(teacher, '/teacher/class/import', {});
  check(imported.includes('1 students added'), 'the class list chosen as a file is added', JSON.stringify(imported));
  await teacher.navigate(base + 'teacher/class');
  const rename = { student: 'Lin, Fay', new: 'Lin, Mae' };
  const refusedRename = await submitForm(teacher, '/teacher/class/rename', rename);
  check(refusedRename.includes('Lin, Fay is signed in on this server right now') &&
    !await again.evaluate('window.classroom.ended'),
    'a rename of a student signed in now is refused', JSON.stringify(refusedRename));
  await teacher.navigate(base + 'teacher/class');
  const renamed = await submitForm(teacher, '/teacher/class/rename', { ...rename, force: true });
  check(renamed.includes('Lin, Fay is now Lin, Mae'), 'with the box ticked the rename is made', JSON.stringify(renamed));
  check(await until(async () => await again.evaluate('window.classroom.ended')), 'the student\'s course ended for it');
  check(triedBy('Lin', 'Mae') === 4, 'the stored work has the new name', String(triedBy('Lin', 'Mae')));
  // Signed in with the new name, a Practice of another lesson goes onto the same record.
  const mae = await browser.newPage();
  await mae.navigate(base);
  await typeKeys(mae, [...signInAndPractise('mae', 'lin').slice(0, -2), '2', '3', '0', 'Enter', 'Left', '4', '6']);
  const maeRows = report().split('\r\n').filter((line) => line.startsWith('Lin,Mae,'));
  check(maeRows.length === 35 && triedBy('Lin', 'Mae') === 5, 'signed in with the new name the student finds their work',
    `${maeRows.length} rows, ${triedBy('Lin', 'Mae')} tried`);
  const fay = await browser.newPage();
  await fay.navigate(base);
  await typeKeys(fay, [...letters('fay'), 'Enter', ...letters('lin'), 'Enter']);
  const fayRows = report().split('\r\n').filter((line) => line.startsWith('Lin,Fay,'));
  check(fayRows.length === 35 && triedBy('Lin', 'Fay') === 0, 'the old name is a new student with no work',
    `${fayRows.length} rows, ${triedBy('Lin', 'Fay')} tried`);

  // 9. Signing out closes the teacher's view of a screen.
  await teacher.navigate(base + 'teacher');
  const maeLink = `Array.from(document.querySelectorAll('#signed-in tr')).filter((row) => row.innerText.includes('Mae'))
    .map((row) => row.querySelector('a[href^="/watch"]').href)[0] || ''`;
  const view = await browser.newPage();
  await view.navigate(await teacher.evaluate(maeLink));
  check(await until(async () => await mae.evaluate(notice)), 'the student is told of the new view');
  await submitForm(teacher, '/teacher/sign-out', {});
  check(await until(async () => (await view.evaluate('document.getElementById("status").innerText'))
    .includes('You signed out')), 'signing out closes the view and says so');
  check(await until(async () => !await mae.evaluate(notice)), 'the student\'s notice goes when the teacher signs out');
  check((await teacher.evaluate('document.body.innerText')).includes('Password'), 'signed out, the page asks again');

  // 10. A student's page in Spanish (?lang=es): its own words and its course.
  const spanish = await browser.newPage();
  await spanish.navigate(base + '?lang=es');
  await waitForCourse(spanish);
  const words = await spanish.evaluate(`({ lang: document.documentElement.lang,
    start: document.querySelector('#code-form button').textContent })`);
  check(words.lang === 'es' && words.start === 'Empezar', 'the Spanish page says its own words in Spanish',
    JSON.stringify(words));
  await typeKeys(spanish, [...letters('eva'), 'Enter', ...letters('paz'), 'Enter']);
  await spanish.type('F2');
  let said = [];
  for (let i = 0; i < 50 && said.length === 0; i += 1) {
    said = await spanish.evaluate('window.classroom.spoken');
    if (said.length === 0) await new Promise((done) => setTimeout(done, 100));
  }
  check(said.length === 1 && said[0].includes('eliges'), 'the course the server started for it is in Spanish',
    JSON.stringify(said));
} catch (error) {
  check(false, 'the test ran to its end', error.stack);
} finally {
  await browser.close();
}

// 11. A stop stores every running unit's work and ends with 0.
server.kill('SIGTERM');
check(await serverEnded === 0, 'the server stops with status 0 on SIGTERM');
// The latest Practice runs: the four problems of step 6 and the one of step 8, under the new name.
check(triedBy('Lin', 'Mae') === 5 && triedBy('Lin', 'Fay') === 0, 'after the stop the records still hold the work',
  `${triedBy('Lin', 'Mae')} and ${triedBy('Lin', 'Fay')}`);
rmSync(dataDir, { recursive: true, force: true });
console.log(failures === 0 ? 'classroom browser test passed' : `${failures} checks failed`);
process.exit(failures === 0 ? 0 : 1);
