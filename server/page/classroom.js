// The classroom page: a thin screen for a course that runs on the server.
// The server sends the screen as deflated updates of the rows that changed
// (two bits a pixel, each row as its exclusive or with the row shown), "wait" when the course waits for a key, "bell",
// "speak WORDS" (the read-aloud key's words, said by the browser's speech synthesis; no words: stop), and
// the course's token; the page sends "start CODE", "resume TOKEN" and
// "key NAME". The token is kept in the tab's session storage, so a reload
// or a lost network finds the same course again.
//
// Test hooks on window.classroom: keyWaits, waitingForKey, whenWaiting(after),
// ended, full, screens (updates drawn), spoken (every utterance's words in
// order), pixels() (the 320 x 200 palette indexes as one string of digits).
(function () {
  const width = 320;
  const height = 200;
  const rowBytes = width / 4;
  const palette = [[0, 0, 0], [85, 255, 255], [255, 85, 255], [255, 255, 255]];
  const tokenKey = 'algebra-classroom-token';
  const codeKey = 'algebra-classroom-code';

  // Browser key names of the keys that are not one printable character, as
  // the course names them.
  const namedKeys = {
    Enter: 'Enter', Backspace: 'Backspace', Escape: 'Esc', Tab: 'Tab',
    Delete: 'Delete', Insert: 'Insert', Home: 'Home', End: 'End',
    PageUp: 'PgUp', PageDown: 'PgDn',
    ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down',
    F1: 'F1', F2: 'F2', F3: 'F3', F4: 'F4', F5: 'F5',
    F6: 'F6', F7: 'F7', F8: 'F8', F9: 'F9', F10: 'F10',
  };

  const status = document.getElementById('status');
  const canvas = document.getElementById('screen');
  const codeForm = document.getElementById('code-form');
  const codeInput = document.getElementById('class-code');
  const screen = new Uint8Array(width * height);
  let socket = null;
  let inCourse = false;
  let finished = false;
  let waitWatchers = [];
  let updates = Promise.resolve();

  const page = {
    keyWaits: 0,
    waitingForKey: false,
    ended: false,
    full: false,
    screens: 0,
    spoken: [],
    pixels: () => screen.join(''),
    whenWaiting(after) {
      return new Promise((resolve) => {
        waitWatchers.push({ after: after || 0, resolve });
        notifyWaitWatchers();
      });
    },
  };
  window.classroom = page;

  // A new utterance cuts off the one being said. Browsers speak only once
  // the page has had a key or a click, which the read-aloud key is.
  function speak(words) {
    const synthesis = window.speechSynthesis;
    if (words !== '') page.spoken.push(words);
    if (!synthesis || typeof SpeechSynthesisUtterance === 'undefined') return;
    synthesis.cancel();
    if (words === '') return;
    const utterance = new SpeechSynthesisUtterance(words);
    utterance.lang = 'en-US';
    synthesis.speak(utterance);
  }

  function say(text) {
    status.textContent = text;
  }

  function notifyWaitWatchers() {
    const still = [];
    for (const watcher of waitWatchers) {
      if (page.waitingForKey && page.keyWaits > watcher.after) watcher.resolve(page.keyWaits);
      else still.push(watcher);
    }
    waitWatchers = still;
  }

  // ---- Screen -------------------------------------------------------
  // Whole device pixels per course pixel: n across and the nearest whole
  // number to 1.2 n down (4:3), the largest n the window holds.
  function fitScale() {
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.parentElement;
    const top = box.getBoundingClientRect().top;
    const availableWidth = Math.max(box.clientWidth, width / ratio) * ratio;
    const availableHeight = Math.max(window.innerHeight - top - 8, height / ratio) * ratio;
    let n = 1;
    while (width * (n + 1) <= availableWidth && height * Math.round(1.2 * (n + 1)) <= availableHeight) n += 1;
    return { across: n, down: Math.round(1.2 * n), ratio };
  }

  const colours = new Uint32Array(palette.map(([r, g, b]) => (255 << 24 | b << 16 | g << 8 | r) >>> 0));

  function draw() {
    const fit = fitScale();
    const w = width * fit.across;
    const h = height * fit.down;
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    canvas.style.width = w / fit.ratio + 'px';
    canvas.style.height = h / fit.ratio + 'px';
    const context = canvas.getContext('2d');
    const image = context.createImageData(w, h);
    const out = new Uint32Array(image.data.buffer);
    for (let y = 0; y < height; y += 1) {
      const rowStart = y * fit.down * w;
      for (let x = 0; x < width; x += 1) {
        out.fill(colours[screen[y * width + x]], rowStart + x * fit.across, rowStart + (x + 1) * fit.across);
      }
      for (let copy = 1; copy < fit.down; copy += 1) out.copyWithin(rowStart + copy * w, rowStart, rowStart + w);
    }
    context.putImageData(image, 0, 0);
  }
  window.addEventListener('resize', draw);

  async function applyUpdate(buffer) {
    // 'W': a whole screen, from all zeros; 'C': the rows that changed.
    const whole = new Uint8Array(buffer, 0, 1)[0] === 0x57;
    const stream = new Blob([buffer.slice(1)]).stream().pipeThrough(new DecompressionStream('deflate'));
    const raw = new Uint8Array(await new Response(stream).arrayBuffer());
    if (whole) screen.fill(0);
    let at = 0;
    while (at + 2 <= raw.length) {
      const first = raw[at];
      const count = raw[at + 1];
      at += 2;
      for (let row = first; row < first + count && row < height; row += 1) {
        for (let i = 0; i < rowBytes; i += 1) {
          const byte = raw[at + i];
          const base = row * width + i * 4;
          // Each byte is the exclusive or of the new pixels with those shown.
          screen[base] ^= byte >> 6;
          screen[base + 1] ^= (byte >> 4) & 3;
          screen[base + 2] ^= (byte >> 2) & 3;
          screen[base + 3] ^= byte & 3;
        }
        at += rowBytes;
      }
    }
    page.screens += 1;
    draw();
  }

  // ---- Bell ---------------------------------------------------------
  // Sound may only start after the student's first key (browsers' rule).
  let audio = null;
  let bellFreeAt = 0;
  function beep() {
    if (audio === null) return;
    if (audio.state === 'suspended') audio.resume();
    const now = audio.currentTime;
    const start = Math.max(now, bellFreeAt);
    if (start - now > 1) return;
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    volume.gain.value = 0.08;
    tone.connect(volume).connect(audio.destination);
    tone.start(start);
    tone.stop(start + 0.15);
    bellFreeAt = start + 0.15;
  }

  // ---- The connection -----------------------------------------------
  function startCourse() {
    socket.send('start ' + (sessionStorage.getItem(codeKey) || ''));
  }

  function heard(message) {
    if (message === 'wait') {
      // After the screen updates before it, so a test sees what the course shows.
      updates = updates.then(() => {
        page.waitingForKey = true;
        page.keyWaits += 1;
        notifyWaitWatchers();
      });
    } else if (message === 'bell') {
      beep();
    } else if (message.startsWith('speak ')) {
      speak(message.slice(6));
    } else if (message.startsWith('session ')) {
      sessionStorage.setItem(tokenKey, message.slice(8));
      inCourse = true;
      codeForm.hidden = true;
      say('');
    } else if (message === 'expired') {
      sessionStorage.removeItem(tokenKey);
      startCourse();
    } else if (message.startsWith('code?')) {
      sessionStorage.removeItem(codeKey);
      codeForm.hidden = false;
      codeInput.focus();
      say(message === 'code?' ? 'Type the class code your teacher gave you.' : 'That is not the class code.');
    } else if (message === 'full') {
      finished = true;
      page.full = true;
      say('The class is full: every place on this server is taken. Ask your teacher, or try again in a while.');
    } else if (message === 'ended') {
      finished = true;
      page.ended = true;
      sessionStorage.removeItem(tokenKey);
      say('The course has ended. Reload the page to start it again.');
    } else if (message === 'taken') {
      finished = true;
      say('This course goes on in another tab or window.');
    }
  }

  let retryMs = 500;
  function connect() {
    const scheme = window.location.protocol === 'https:' ? 'wss://' : 'ws://';
    socket = new WebSocket(scheme + window.location.host + '/ws');
    socket.binaryType = 'arraybuffer';
    socket.onopen = () => {
      retryMs = 500;
      const token = sessionStorage.getItem(tokenKey);
      if (token) socket.send('resume ' + token);
      else startCourse();
    };
    socket.onmessage = (event) => {
      if (typeof event.data === 'string') heard(event.data);
      else {
        const buffer = event.data;
        updates = updates.then(() => applyUpdate(buffer));
      }
    };
    socket.onclose = () => {
      inCourse = false;
      page.waitingForKey = false;
      if (finished) return;
      say('The connection to the course is lost; trying again…');
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 5000);
    };
  }

  codeForm.addEventListener('submit', (event) => {
    event.preventDefault();
    sessionStorage.setItem(codeKey, codeInput.value);
    if (socket && socket.readyState === WebSocket.OPEN) startCourse();
    canvas.focus();
  });

  // ---- Keyboard -----------------------------------------------------
  window.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return;
    const target = event.target;
    if (target && target.closest && target.closest('input, button, select, textarea, a')) return;
    const name = event.key.length === 1 ? event.key : namedKeys[event.key];
    if (name === undefined) return;
    event.preventDefault();
    if (audio === null && typeof AudioContext !== 'undefined') audio = new AudioContext();
    if (!inCourse || socket.readyState !== WebSocket.OPEN) return;
    page.waitingForKey = false;
    socket.send('key ' + name);
  });

  draw();
  connect();
}());
