// The page's half of the web platform (linked into algebra.js before the
// runtime): the keyboard, the canvas and the bell (as course_screen.js, which
// the classroom page shares, has them), the printer's pages and the data
// directory (kept by course_storage.js). The C++ half
// (platform/backends/web/web_platform.cpp) reaches it as Module.course.
//
// Test and page hooks on Module.course:
//   keyWaits, waitingForKey   how often the program began waiting for a key
//                             with nothing typed, and whether it waits now
//   whenWaiting(after)        resolves once keyWaits > after and it waits
//   whenSaved()               resolves once every write is in the browser's storage
//   screen()                  the canvas read back as 320 x 200 RGB (hex)
//   audioState                the bell's audio: none, running or suspended
//   listFiles(), readFile(name), writeFile(name, bytes)   the data directory
//   filesNow()                the files as every tab has written them (a promise)
//   exitStatus, printouts     the course's exit status once it ended; pages printed
//   firstScreenAt             when the course drew its first screen (page time, ms)

(function () {
  const dataDir = '/data';

  const course = {
    keys: [],
    exitStatus: null,
    printouts: [],
    storageError: null,
    leaving: false,
    storeWorkAsked: false,
    keepLoadedRecords: false,
    firstScreenAt: null,  // milliseconds after the page began loading
  };
  Module.course = course;
  const keyWaits = courseScreen.countKeyWaits(course);

  // ---- Waiting ------------------------------------------------------
  let wakeUp = null;
  let wakeTimer = null;

  function wake() {
    if (wakeTimer !== null) clearTimeout(wakeTimer);
    wakeTimer = null;
    course.waitingForKey = false;
    const resume = wakeUp;
    wakeUp = null;
    if (resume) resume();
  }

  // `resume` goes on with the program; it is called from the event that
  // ends the wait (a key, the pause's timer, leaving the page), so that the
  // program runs within that event.
  course.waitForInput = function (timeoutMs, forKey, resume) {
    if (course.keys.length > 0 || course.leaving) {
      resume();
      return;
    }
    wakeUp = resume;
    if (timeoutMs >= 0) wakeTimer = setTimeout(wake, timeoutMs);
    if (forKey) keyWaits.began();
  };

  // Leaving the page (closed, reloaded, another address) wakes the program
  // to end the course, storing a running unit's work: it runs to its end
  // within this event, and what it writes is in the synchronous storage
  // before the page goes. A page the browser keeps to come back to goes on
  // as it was. Not after records were loaded: those are the records the
  // next page starts on.
  function leave() {
    if (course.keepLoadedRecords || course.leaving) return;
    course.leaving = true;
    courseStorage.release();
    wake();
  }
  window.addEventListener('beforeunload', leave);
  window.addEventListener('pagehide', (event) => {
    if (!event.persisted) leave();
  });
  // A hidden page may never run again (a browser that quits hides its pages
  // and says no more): the program stores the work so far, within this
  // event, and waits on.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState !== 'hidden' || course.leaving || course.keepLoadedRecords || wakeUp === null) return;
    course.storeWorkAsked = true;
    courseStorage.storingNow(true);
    wake();
  });
  course.workStored = function () {
    course.storeWorkAsked = false;
    courseStorage.storingNow(false);
  };

  // ---- Keyboard, screen and bell (course_screen.js) ---------------------
  if (Module.speechLanguage) courseScreen.speech.setLanguage(Module.speechLanguage);
  course.takeKey = function () {
    return course.keys.length > 0 ? course.keys.shift() : null;
  };
  courseScreen.onKey((name) => {
    course.keys.push(name);
    wake();
  });

  const shown = courseScreen.canvasScreen(() => Module.canvas);
  course.present = function (rgba) {
    if (course.firstScreenAt === null) course.firstScreenAt = performance.now();
    shown.rgba.set(rgba);
    shown.draw();
  };
  course.screen = shown.readBack;

  course.beep = courseScreen.bell.beep;
  Object.defineProperty(course, 'audioState', { enumerable: true, get: () => courseScreen.bell.state });

  // ---- Data directory (course_storage.js) -----------------------------
  course.lockFile = courseStorage.lock;
  course.unlockFile = courseStorage.unlock;
  course.wrote = function (name, offset, bytes) {
    courseStorage.wrote(name, offset, bytes === null ? FS.readFile(dataDir + '/' + name) : bytes);
  };
  course.whenSaved = courseStorage.whenSaved;
  courseStorage.onError((error) => {
    course.storageError = error;
    if (Module.onStorageError) Module.onStorageError(error);
  });

  // The records of every tab (the page's own copy may be older).
  course.filesNow = courseStorage.filesNow;
  course.isFileName = courseStorage.isFileName;

  course.listFiles = function () {
    return FS.readdir(dataDir).filter((name) => name !== '.' && name !== '..' &&
      FS.isFile(FS.stat(dataDir + '/' + name).mode)).sort();
  };
  course.readFile = function (name) {
    return FS.readFile(dataDir + '/' + name);
  };
  // Plain file names only, as the course's own files; stored as the course's writes are.
  course.writeFile = function (name, bytes) {
    if (!course.isFileName(name)) throw new Error('not a plain file name: ' + name);
    FS.writeFile(dataDir + '/' + name, bytes);
    courseStorage.wrote(name, -1, bytes);
  };

  // ---- Printer and end ----------------------------------------------
  course.printedPage = function (text) {
    course.printouts.push(text);
    if (Module.onPrinted) Module.onPrinted(text, course.printouts.length);
  };
  course.ended = function (status) {
    course.exitStatus = status;
    if (Module.onEnded) Module.onEnded(status);
  };

  // The data directory is loaded from the storage before the course starts.
  Module.preRun = [].concat(Module.preRun || [], function () {
    addRunDependency('course-data');
    courseStorage.load().catch((error) => {
      course.storageError = String(error);
      if (Module.onStorageError) Module.onStorageError(course.storageError);
    }).finally(() => removeRunDependency('course-data'));
  });
})();
