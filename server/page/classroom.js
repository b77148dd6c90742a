// The classroom page: a thin screen for a course that runs on the server.
// The server sends the screen as deflated updates of the rows that changed
// (two bits a pixel, each row as its exclusive or with the row shown), "wait" when the course waits for a key, "bell",
// "speak WORDS" (the read-aloud key's words, said by the browser's speech synthesis; no words: stop),
// "voice CODE" (the course's language, "es", for the words that follow),
// "notice WORDS" (why the work cannot be stored just now; no words: it can again), and
// the course's token; the page sends "start CODE", "resume TOKEN" and
// "key NAME", and "language es" before "start" when its address asks for
// the course in Spanish (?lang=es). The token is kept in the tab's session storage, so a reload
// or a lost network finds the same course again.
//
// The keys, the canvas, the bell and the speech are those of the
// WebAssembly page (course_screen.js, served beside this script).
//
// "watched 1" says that a teacher watches the screen ("watched 0": no
// longer); the page shows it above the screen. The same script draws the
// teacher's read-only view of a student's screen (/watch?student=ID, its
// body marked data-watch): it opens /teacher/watch with the teacher's
// cookie, hears "watching NAME", the screen updates, "ended" and "signed
// out" (the teacher's sign-in that opened it has ended: the view closes),
// and sends nothing, so no key of the teacher's reaches the course.
//
// Test hooks on window.classroom: keyWaits, waitingForKey, whenWaiting(after),
// ended, full, screens (updates drawn), spoken (every utterance's words in
// order), pixels() (the 320 x 200 palette indexes as one string of digits),
// screen() (the canvas read back) and audioState (the bell's audio: none,
// running or suspended), as the WebAssembly page's.
(function () {
  const width = courseScreen.width;
  const height = courseScreen.height;
  const rowBytes = width / 4;
  const palette = [[0, 0, 0], [85, 255, 255], [255, 85, 255], [255, 255, 255]];
  // The course's bell (the server says only when it rings).
  const bellSeconds = 0.15;
  const bellFrequency = 800;
  const tokenKey = 'algebra-classroom-token';
  const codeKey = 'algebra-classroom-code';

  const watching = document.body.hasAttribute('data-watch');
  // The course's language, from the address (?lang=es); English otherwise.
  const language = new URLSearchParams(window.location.search).get('lang') === 'es' ? 'es' : 'en';
  courseScreen.speech.setLanguage(language);
  // The student's page in Spanish: its own words, by their English.
  const spanish = {
    'Connecting to the course\u2026': 'Conectando con el curso\u2026',
    'Class code': 'Código de la clase',
    'Start': 'Empezar',
    'A teacher is watching your screen.': 'Un profesor está mirando tu pantalla.',
    'Your course was lost on the server, so a new one has started: sign in again and you will find all your stored work.':
      'Tu curso se perdió en el servidor y ha empezado uno nuevo: vuelve a entrar y encontrarás todo tu trabajo guardado.',
    'Type the class code your teacher gave you.': 'Escribe el código de la clase que te dio tu profesor.',
    'That is not the class code.': 'Ese no es el código de la clase.',
    'Too many wrong class codes from this computer: wait a minute, then try again.':
      'Demasiados códigos equivocados desde este ordenador: espera un minuto y vuelve a intentarlo.',
    'The class is full: every place on this server is taken. Ask your teacher, or try again in a while.':
      'La clase está llena: todos los puestos de este servidor están ocupados. Pregunta a tu profesor o inténtalo más tarde.',
    'The course has ended. Reload the page to start it again.':
      'El curso ha terminado. Vuelve a cargar la página para empezarlo de nuevo.',
    'This course goes on in another tab or window.': 'Este curso sigue en otra pestaña o ventana.',
    'You signed out of the teacher\'s page, so this view is closed. Sign in again to watch.':
      'Cerraste la sesión de la página del docente, así que esta vista se ha cerrado. Vuelve a entrar para mirar.',
    'The connection to the course is lost; trying again\u2026': 'Se perdió la conexión con el curso; volviendo a intentarlo\u2026',
  };
  const inLanguage = (english) => (language === 'es' && spanish[english]) || english;
  const status = document.getElementById('status');
  const watchedNotice = document.getElementById('watched');
  const canvas = document.getElementById('screen');
  const codeForm = document.getElementById('code-form');
  const codeInput = document.getElementById('class-code');
  const screen = new Uint8Array(width * height);
  const shown = courseScreen.canvasScreen(() => canvas);
  if (language !== 'en' && !watching) {
    document.documentElement.lang = language;
    status.textContent = inLanguage(status.textContent);
    const label = codeForm.querySelector('label');
    label.firstChild.textContent = inLanguage('Class code') + ' ';
    codeForm.querySelector('button').textContent = inLanguage('Start');
    watchedNotice.textContent = inLanguage(watchedNotice.textContent);
  }
  let socket = null;
  let inCourse = false;
  let finished = false;
  let updates = Promise.resolve();

  const page = {
    ended: false,
    full: false,
    screens: 0,
    spoken: [],
    pixels: () => screen.join(''),
    screen: shown.readBack,
    get audioState() {
      return courseScreen.bell.state;
    },
  };
  const keyWaits = courseScreen.countKeyWaits(page);
  window.classroom = page;

  // Browsers speak only once the page has had a key or a click, which the
  // read-aloud key is.
  function speak(words) {
    if (words !== '') page.spoken.push(words);
    courseScreen.speech.say(words);
  }

  function say(text) {
    status.textContent = text;
  }

  // ---- Screen -------------------------------------------------------
  const colours = new Uint32Array(palette.map(([r, g, b]) => (255 << 24 | b << 16 | g << 8 | r) >>> 0));

  function draw() {
    for (let i = 0; i < screen.length; i += 1) shown.pixels[i] = colours[screen[i]];
    shown.draw();
  }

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

  // ---- The connection -----------------------------------------------
  function startCourse() {
    if (language !== 'en') socket.send('language ' + language);
    socket.send('start ' + (sessionStorage.getItem(codeKey) || ''));
  }

  function heard(message) {
    if (message === 'wait') {
      // After the screen updates before it, so a test sees what the course shows.
      updates = updates.then(keyWaits.began);
    } else if (message === 'bell') {
      courseScreen.bell.beep(bellSeconds, bellFrequency);
    } else if (message.startsWith('speak ')) {
      speak(message.slice(6));
    } else if (message.startsWith('voice ')) {
      courseScreen.speech.setLanguage(message.slice(6));
    } else if (message.startsWith('session ')) {
      sessionStorage.setItem(tokenKey, message.slice(8));
      inCourse = true;
      codeForm.hidden = true;
      // A course that the server no longer knows (it ended, or the page
      // came back to another server of the school) starts afresh.
      say(courseWasLost ? inLanguage('Your course was lost on the server, so a new one has started: sign in again and ' +
        'you will find all your stored work.') : '');
      courseWasLost = false;
    } else if (message === 'expired') {
      sessionStorage.removeItem(tokenKey);
      courseWasLost = true;
      startCourse();
    } else if (message.startsWith('code?')) {
      sessionStorage.removeItem(codeKey);
      codeForm.hidden = false;
      codeInput.focus();
      say(inLanguage({
        'code?': 'Type the class code your teacher gave you.',
        'code? wrong': 'That is not the class code.',
        'code? later': 'Too many wrong class codes from this computer: wait a minute, then try again.',
      }[message] || 'Type the class code your teacher gave you.'));
    } else if (message.startsWith('notice ')) {
      // What keeps the course from storing the work (a full disk); empty
      // once it is stored again.
      say(message.slice(7));
    } else if (message === 'full') {
      finished = true;
      page.full = true;
      say(inLanguage('The class is full: every place on this server is taken. Ask your teacher, or try again in a while.'));
    } else if (message.startsWith('watched ')) {
      watchedNotice.hidden = message !== 'watched 1';
    } else if (message.startsWith('watching ')) {
      inCourse = true;
      say('Watching ' + message.slice(9) + ': what the student sees, as they type (read only).');
    } else if (message === 'ended') {
      finished = true;
      page.ended = true;
      if (watching) {
        say('This student\'s course has ended.');
        return;
      }
      sessionStorage.removeItem(tokenKey);
      say(inLanguage('The course has ended. Reload the page to start it again.'));
    } else if (message === 'signed out') {
      finished = true;
      page.ended = true;
      say(inLanguage('You signed out of the teacher\'s page, so this view is closed. Sign in again to watch.'));
    } else if (message === 'taken') {
      finished = true;
      say(inLanguage('This course goes on in another tab or window.'));
    }
  }

  let courseWasLost = false;
  let retryMs = 500;
  function connect() {
    const scheme = window.location.protocol === 'https:' ? 'wss://' : 'ws://';
    const path = watching ? '/teacher/watch' + window.location.search : '/ws';
    socket = new WebSocket(scheme + window.location.host + path);
    socket.binaryType = 'arraybuffer';
    socket.onopen = () => {
      retryMs = 500;
      if (watching) return;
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
      const wasIn = inCourse;
      inCourse = false;
      page.waitingForKey = false;
      if (finished) return;
      if (watching && !wasIn) {
        // Refused: not signed in on the teacher's page (or signed out since).
        say('Sign in on the teacher\'s page (/teacher) first, then open the student\'s screen from there.');
        return;
      }
      say(inLanguage('The connection to the course is lost; trying again\u2026'));
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 5000);
    };
  }

  if (!watching) {
    codeForm.addEventListener('submit', (event) => {
      event.preventDefault();
      sessionStorage.setItem(codeKey, codeInput.value);
      if (socket && socket.readyState === WebSocket.OPEN) startCourse();
      canvas.focus();
    });

    // ---- Keyboard ---------------------------------------------------
    courseScreen.onKey((name) => {
      if (!inCourse || socket.readyState !== WebSocket.OPEN) return;
      page.waitingForKey = false;
      socket.send('key ' + name);
    });
  }

  draw();
  connect();
}());
