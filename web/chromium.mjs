// A headless Chromium driven through its DevTools protocol over a pipe
// (no sockets, no extra packages), for the browser test and the page
// benchmark: open a page, evaluate in it, type keys as keyboard events.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// Keyboard events for the course's key names (the rest is one character).
const namedKeys = {
  Enter: { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' },
  Space: { key: ' ', code: 'Space', windowsVirtualKeyCode: 32, text: ' ' },
  Backspace: { key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8 },
  Esc: { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 },
  Tab: { key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9 },
  Left: { key: 'ArrowLeft', code: 'ArrowLeft', windowsVirtualKeyCode: 37 },
  Up: { key: 'ArrowUp', code: 'ArrowUp', windowsVirtualKeyCode: 38 },
  Right: { key: 'ArrowRight', code: 'ArrowRight', windowsVirtualKeyCode: 39 },
  Down: { key: 'ArrowDown', code: 'ArrowDown', windowsVirtualKeyCode: 40 },
  Home: { key: 'Home', code: 'Home', windowsVirtualKeyCode: 36 },
  End: { key: 'End', code: 'End', windowsVirtualKeyCode: 35 },
  PgUp: { key: 'PageUp', code: 'PageUp', windowsVirtualKeyCode: 33 },
  PgDn: { key: 'PageDown', code: 'PageDown', windowsVirtualKeyCode: 34 },
  Insert: { key: 'Insert', code: 'Insert', windowsVirtualKeyCode: 45 },
  Delete: { key: 'Delete', code: 'Delete', windowsVirtualKeyCode: 46 },
};
for (let n = 1; n <= 10; n += 1) namedKeys['F' + n] = { key: 'F' + n, code: 'F' + n, windowsVirtualKeyCode: 111 + n };

export class Chromium {
  // Starts the browser on a fresh profile, or on `profile` (a directory
  // the caller owns and removes: a browser started again on it finds the
  // storage the last one left); its window `windowSize` CSS pixels with
  // `deviceScale` device pixels to each.
  static async start({ profile = null, windowSize = [1280, 1024], deviceScale = 1,
                       executable = process.env.CHROMIUM || '/usr/bin/chromium' } = {}) {
    const ownsProfile = profile === null;
    if (ownsProfile) profile = mkdtempSync(join(tmpdir(), 'algebra-chromium-'));
    const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--remote-debugging-pipe', '--window-size=' + windowSize.join(','),
      '--force-device-scale-factor=' + deviceScale, '--user-data-dir=' + profile];
    // The browser's sandbox cannot run as root.
    if (typeof process.getuid === 'function' && process.getuid() === 0) flags.push('--no-sandbox');
    const child = spawn(executable, [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Chromium(child, ownsProfile ? profile : null);
    // (Also tells of closed tabs: Target.targetDestroyed.)
    await browser.send('Target.setDiscoverTargets', { discover: true });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.consoleLines = [];  // every page's console lines, oldest first
    this.log = '';
    this.exited = new Promise((done) => child.once('exit', done));
    child.stderr.on('data', (chunk) => { this.log = (this.log + chunk).slice(-4000); });
    let buffered = '';
    child.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        this.receive(message);
      }
    });
    child.once('exit', (code) => {
      for (const { fail } of this.pending.values()) fail(new Error('the browser ended (' + code + '): ' + this.log));
      this.pending.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!waiting) return;
      if (message.error) waiting.fail(new Error(waiting.method + ': ' + message.error.message));
      else waiting.done(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((done, fail) => {
      this.pending.set(id, { done, fail, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // The next event `method` of `sessionId`.
  nextEvent(method, sessionId) {
    return new Promise((done) => {
      const listener = (message) => {
        if (message.method === method && message.sessionId === sessionId) {
          this.listeners = this.listeners.filter((l) => l !== listener);
          done(message.params);
        }
      };
      this.listeners.push(listener);
    });
  }

  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId);
    this.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      let line = null;
      if (message.method === 'Runtime.consoleAPICalled')
        line = message.params.args.map((arg) => arg.value ?? arg.description).join(' ');
      else if (message.method === 'Runtime.exceptionThrown')
        line = 'exception: ' + (message.params.exceptionDetails.exception?.description || message.params.exceptionDetails.text);
      if (line === null) return;
      page.console.push(line);
      this.consoleLines.push(line);
    });
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    return page;
  }

  pageConsole() {
    return this.consoleLines;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((done) => setTimeout(done, 2000))]);
    } catch {
      // already gone
    }
    const ended = await Promise.race([this.exited.then(() => true), new Promise((d) => setTimeout(() => d(false), 3000))]);
    if (!ended) {
      this.child.kill('SIGKILL');
      await this.exited;
    }
    if (this.profile) rmSync(this.profile, { recursive: true, force: true });
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];  // the page's console lines and uncaught exceptions
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async navigate(url) {
    const loaded = this.browser.nextEvent('Page.loadEventFired', this.sessionId);
    await this.send('Page.navigate', { url });
    await loaded;
  }

  // Closes the tab as its close button does.
  async close() {
    const { targetInfo } = await this.send('Target.getTargetInfo');
    const gone = new Promise((done) => {
      const listener = (message) => {
        if (message.method === 'Target.targetDestroyed' && message.params.targetId === targetInfo.targetId) {
          this.browser.listeners = this.browser.listeners.filter((l) => l !== listener);
          done();
        }
      };
      this.browser.listeners.push(listener);
    });
    await this.browser.send('Target.closeTarget', { targetId: targetInfo.targetId });
    await gone;
  }

  async reload() {
    const loaded = this.browser.nextEvent('Page.loadEventFired', this.sessionId);
    await this.send('Page.reload', { ignoreCache: true });
    await loaded;
  }

  // The value of `expression` in the page (awaited when it is a promise),
  // failing after `seconds`.
  async evaluate(expression, seconds = 30) {
    const result = this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    let timer;
    const late = new Promise((_, fail) => {
      timer = setTimeout(() => fail(new Error('no answer within ' + seconds + ' s to: ' + expression)), seconds * 1000);
    });
    try {
      const { result: value, exceptionDetails } = await Promise.race([result, late]);
      if (exceptionDetails) {
        throw new Error('in the page: ' + (exceptionDetails.exception?.description || exceptionDetails.text));
      }
      return value.value;
    } finally {
      clearTimeout(timer);
    }
  }

  // Types one key by the course's name for it: "a", "Enter", "F1", ...
  async type(name) {
    const named = namedKeys[name];
    if (named) {
      await this.send('Input.dispatchKeyEvent', { type: named.text ? 'keyDown' : 'rawKeyDown', ...named });
      await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...named, text: undefined });
    } else {
      await this.send('Input.dispatchKeyEvent', { type: 'keyDown', key: name, text: name, unmodifiedText: name });
      await this.send('Input.dispatchKeyEvent', { type: 'keyUp', key: name });
    }
  }
}

// The key names of a key script's keys ("text" and <Name> tokens; # comments).
export function keysOfScript(script) {
  const keys = [];
  let i = 0;
  while (i < script.length) {
    const ch = script[i];
    if (/\s/.test(ch)) {
      i += 1;
    } else if (ch === '#') {
      while (i < script.length && script[i] !== '\n') i += 1;
    } else if (ch === '"') {
      i += 1;
      while (i < script.length && script[i] !== '"') {
        if (script[i] === '\\') i += 1;
        keys.push(script[i] === ' ' ? 'Space' : script[i]);
        i += 1;
      }
      i += 1;
    } else if (ch === '<') {
      const end = script.indexOf('>', i);
      const name = script.slice(i + 1, end);
      const canonical = Object.keys(namedKeys).find((key) => key.toLowerCase() === name.toLowerCase());
      if (!canonical) throw new Error('the browser test cannot type <' + name + '>');
      keys.push(canonical);
      i = end + 1;
    } else {
      throw new Error('unexpected ' + ch + ' in the key script');
    }
  }
  return keys;
}
