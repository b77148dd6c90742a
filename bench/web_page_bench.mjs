// Benchmark of the web build in headless Chromium (run by hand, never as a
// timed test):
//   node bench/web_page_bench.mjs [BUILD_WEB_DIR] [IDLE_SECONDS]
// Page load: from the start of navigation to the load event and to the
// course's first screen on the canvas (the start-up's title), over five
// loads on a fresh profile. Idle: the processor time of the page's renderer
// process and of the whole browser (every process of a fresh browser
// holding only this page), as shares of one processor, while the course
// waits for a key at the sign-in before any key, then after a bell (a key
// the answer does not take), then beside the same browser with an empty
// page; after the bell also the page's own task time.
import { readFileSync, readdirSync } from 'node:fs';

import { Chromium, keysOfScript } from '../web/chromium.mjs';
import { serveDirectory } from '../web/serve.mjs';

const pageDir = process.argv[2] || 'build-web';
const idleSeconds = Number(process.argv[3] || 10);
const loads = 5;
const ticksPerSecond = 100;  // USER_HZ of /proc/<pid>/stat

// The processes below `pid` (itself included): pid -> { ticks, renderer }.
function processesBelow(pid) {
  const parents = new Map();
  const found = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      const type = (readFileSync(`/proc/${entry}/cmdline`, 'latin1').match(/--type=([a-z-]+)/) || [null, 'browser'])[1];
      const service = (readFileSync(`/proc/${entry}/cmdline`, 'latin1').match(/--utility-sub-type=([a-zA-Z.]+)/) || [])[1];
      found.set(Number(entry), { ticks: Number(fields[11]) + Number(fields[12]), renderer: type === 'renderer',
                                 kind: service ? service.replace(/\.mojom\..*$/, '') : type });
    } catch {
      // the process ended meanwhile
    }
  }
  for (const process of [...found.keys()]) {
    let p = process;
    while (p > 1 && p !== pid) p = parents.get(p) ?? 0;
    if (p !== pid) found.delete(process);
  }
  return found;
}

// Processor seconds (user + system) of one process.
function cpuSecondsOf(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return (Number(fields[11]) + Number(fields[12])) / ticksPerSecond;
  } catch {
    return NaN;
  }
}

// The renderer process that runs `page`: the one that works while the page
// spins for a moment.
async function rendererOf(browser, page) {
  const before = processesBelow(browser.child.pid);
  await page.evaluate('(() => { const end = performance.now() + 400; while (performance.now() < end); })()');
  let busiest = null, most = -1;
  for (const [pid, process] of processesBelow(browser.child.pid)) {
    if (!process.renderer) continue;
    const grew = process.ticks - (before.get(pid)?.ticks ?? 0);
    if (grew > most) [busiest, most] = [pid, grew];
  }
  return busiest;
}

const sleep = (seconds) => new Promise((done) => setTimeout(done, seconds * 1000));

// Processor use over `seconds` of the page's renderer and of the whole
// browser, in % of one processor.
async function idleShares(browser, page, seconds) {
  const renderer = await rendererOf(browser, page);
  await sleep(10);  // the spin and what the page did before (compiling, collecting) settle
  const rendererBefore = cpuSecondsOf(renderer);
  const before = processesBelow(browser.child.pid);
  const wallBefore = process.hrtime.bigint();
  await sleep(seconds);
  const wall = Number(process.hrtime.bigint() - wallBefore) / 1e9;
  const byKind = new Map();
  let total = 0;
  for (const [pid, now] of processesBelow(browser.child.pid)) {
    const ticks = now.ticks - (before.get(pid)?.ticks ?? 0);
    total += ticks;
    byKind.set(now.kind, (byKind.get(now.kind) ?? 0) + ticks);
  }
  const share = (ticks) => 100 * ticks / ticksPerSecond / wall;
  const kinds = [...byKind].filter(([, ticks]) => ticks > 0).sort((a, b) => b[1] - a[1])
    .map(([kind, ticks]) => `${kind} ${share(ticks).toFixed(2)}`).join(', ');
  return { wall, renderer: 100 * (cpuSecondsOf(renderer) - rendererBefore) / wall, browser: share(total), kinds };
}

function describe(shares) {
  return `renderer ${shares.renderer.toFixed(3)} %, whole browser ${shares.browser.toFixed(2)} % of a processor ` +
    `(${shares.kinds || 'nothing'}) over ${shares.wall.toFixed(1)} s`;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const server = await serveDirectory(pageDir);
const url = `http://127.0.0.1:${server.address().port}/?start=TAMRI1`;
const browser = await Chromium.start();
try {
  const page = await browser.newPage();
  const loadTimes = [], screenTimes = [];
  for (let i = 0; i < loads; i += 1) {
    await page.navigate('about:blank');
    await page.navigate(url);
    const times = await page.evaluate(`new Promise((done) => {
      const look = () => (typeof Module !== 'undefined' && Module.course && Module.course.firstScreenAt !== null)
        ? done({ load: performance.getEntriesByType('navigation')[0].loadEventEnd, screen: Module.course.firstScreenAt })
        : setTimeout(look, 5);
      look();
    })`);
    loadTimes.push(times.load);
    screenTimes.push(times.screen);
  }
  console.log(`page load (median of ${loads}, ms): load event ${median(loadTimes).toFixed(0)}, ` +
    `first screen ${median(screenTimes).toFixed(0)} (all: ${screenTimes.map((t) => t.toFixed(0)).join(' ')})`);
} finally {
  await browser.close();
}

// Idle: a browser of its own with the one page, so that pages kept from the
// loads above do not count.
const idleBrowser = await Chromium.start();
try {
  const page = await idleBrowser.newPage();
  await page.navigate(url.replace('TAMRI1', 'VESKO1') + '&seed=7');
  const waitsAfter = (after) => page.evaluate(`new Promise((done) => {
    const look = () => (typeof Module !== 'undefined' && Module.course && Module.calledRun)
      ? Module.course.whenWaiting(${after}).then(done) : setTimeout(look, 10);
    look();
  })`, 60);
  let waits = await waitsAfter(0);
  console.log(`idle at the sign-in, before any key: ${describe(await idleShares(idleBrowser, page, idleSeconds))}`);

  // Signed in and into a practice problem, where a key the answer does not take rings the bell.
  for (const key of keysOfScript('"mary" <Enter> "smith" <Enter> "3" "1" "3" "x"')) {
    await page.type(key);
    waits = await waitsAfter(waits);
  }
  const audio = await page.evaluate('Module.course.audioState');
  const afterBell = await idleShares(idleBrowser, page, idleSeconds);
  console.log(`idle after a bell (audio ${audio} then ${await page.evaluate('Module.course.audioState')}): ` +
    describe(afterBell));
  await page.send('Performance.enable');
  const metric = async (name) => (await page.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const taskBefore = await metric('TaskDuration');
  const scriptBefore = await metric('ScriptDuration');
  const taskWallBefore = process.hrtime.bigint();
  await sleep(idleSeconds);
  const taskWall = Number(process.hrtime.bigint() - taskWallBefore) / 1e9;
  const task = (await metric('TaskDuration')) - taskBefore;
  const script = (await metric('ScriptDuration')) - scriptBefore;
  await page.send('Performance.disable');
  console.log(`  then for ${taskWall.toFixed(1)} s the page's tasks ${(100 * task / taskWall).toFixed(3)} % ` +
    `(${(task * 1000).toFixed(1)} ms), its script ${(script * 1000).toFixed(1)} ms`);

  // For comparison: the same browser with an empty page.
  await page.navigate('about:blank');
  console.log(`an empty page: ${describe(await idleShares(idleBrowser, page, idleSeconds))}`);
} finally {
  await idleBrowser.close();
  server.close();
}
