// Benchmark of the web build in headless Chromium (run by hand, never as a
// timed test):
//   node bench/web_page_bench.mjs [BUILD_WEB_DIR] [IDLE_SECONDS]
// Page load: from the start of navigation to the load event and to the
// course's first screen on the canvas (the start-up's title), over five
// loads on a fresh profile. Idle: the processor time of the whole browser
// (every process of a fresh browser holding only this page) while the
// course waits for a key at the sign-in, then the page's own task time, as
// shares of one processor, beside the same browser with an empty page.
import { readFileSync, readdirSync } from 'node:fs';

import { Chromium } from '../web/chromium.mjs';
import { serveDirectory } from '../web/serve.mjs';

const pageDir = process.argv[2] || 'build-web';
const idleSeconds = Number(process.argv[3] || 10);
const loads = 5;
const ticksPerSecond = 100;  // USER_HZ of /proc/<pid>/stat

// Processor seconds (user + system) of `pid` and every process below it.
function treeCpuSeconds(pid) {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch {
      // the process ended meanwhile
    }
  }
  let total = 0;
  for (const [process, ticksOf] of ticks) {
    for (let p = process; p > 1; p = parents.get(p) ?? 0) {
      if (p === pid) {
        total += ticksOf;
        break;
      }
    }
  }
  return total / ticksPerSecond;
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

// Idle at the sign-in: the course waits for a key. A browser of its own
// with the one page, so that pages kept from the loads above do not count.
const idleBrowser = await Chromium.start();
try {
  const page = await idleBrowser.newPage();
  await page.navigate(url);
  await page.evaluate(`new Promise((done) => {
    const look = () => (typeof Module !== 'undefined' && Module.course) ? Module.course.whenWaiting(0).then(done)
                                                                         : setTimeout(look, 10);
    look();
  })`, 60);
  // Drawing the sign-in and the collection of the start-up's garbage settle first.
  await new Promise((done) => setTimeout(done, 2000));
  // The whole browser first, without the page's metrics (collecting them
  // costs time of their own), then the page's own task time.
  const cpuBefore = treeCpuSeconds(idleBrowser.child.pid);
  const wallBefore = process.hrtime.bigint();
  await new Promise((done) => setTimeout(done, idleSeconds * 1000));
  const wall = Number(process.hrtime.bigint() - wallBefore) / 1e9;
  const cpu = treeCpuSeconds(idleBrowser.child.pid) - cpuBefore;
  await page.send('Performance.enable');
  const metric = async (name) => (await page.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const taskBefore = await metric('TaskDuration');
  const scriptBefore = await metric('ScriptDuration');
  const taskWallBefore = process.hrtime.bigint();
  await new Promise((done) => setTimeout(done, idleSeconds * 1000));
  const taskWall = Number(process.hrtime.bigint() - taskWallBefore) / 1e9;
  const task = (await metric('TaskDuration')) - taskBefore;
  const script = (await metric('ScriptDuration')) - scriptBefore;
  await page.send('Performance.disable');
  console.log(`idle at the sign-in for ${wall.toFixed(1)} s: whole browser ${(100 * cpu / wall).toFixed(2)} % of a processor ` +
    `(${cpu.toFixed(2)} s); then for ${taskWall.toFixed(1)} s the page's tasks ${(100 * task / taskWall).toFixed(3)} % ` +
    `(${(task * 1000).toFixed(1)} ms), its script ${(script * 1000).toFixed(1)} ms`);

  // For comparison: the same browser with an empty page.
  await page.navigate('about:blank');
  const blankBefore = treeCpuSeconds(idleBrowser.child.pid);
  const blankWallBefore = process.hrtime.bigint();
  await new Promise((done) => setTimeout(done, idleSeconds * 1000));
  const blankWall = Number(process.hrtime.bigint() - blankWallBefore) / 1e9;
  const blankCpu = treeCpuSeconds(idleBrowser.child.pid) - blankBefore;
  console.log(`an empty page for ${blankWall.toFixed(1)} s: whole browser ${(100 * blankCpu / blankWall).toFixed(2)} % ` +
    `(${blankCpu.toFixed(2)} s)`);
} finally {
  await idleBrowser.close();
  server.close();
}
