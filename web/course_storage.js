// The page's data directory (/data, in the page's memory) kept in the
// browser's storage, which every tab and window of the course's site
// shares. Linked into algebra.js before course_pre.js, which hands it to the
// C++ half.
//
// Two stores, because neither alone keeps every write:
//  - IndexedDB holds the files (one entry a file, in the layout the page has
//    always used, so records kept by earlier pages load). A write to it
//    finishes in the background, which a page being left may not live to see.
//  - The synchronous storage (localStorage) gets every write the moment the
//    course makes it, as a journal entry: the file, the offset (-1 for the
//    whole file) and the bytes. An entry is removed once IndexedDB holds it,
//    so leaving the page never has anything left to do: what the next page
//    loads is the files with the entries that were not stored yet written
//    over them.
//
// Tabs: a file is read from and stored to IndexedDB only under the browser's
// lock of that file (Web Locks, across tabs and windows), so the course's
// locked lookup-or-append and save re-read the file as the other tabs left
// it and store it before any other tab reads it. Each stored file names the
// journal entries written into it, so an entry another page still sees is
// never written twice.
//
// Used by course_pre.js:
//   load()                 Promise: every file into /data (before the course starts)
//   filesNow()             Promise: every file as all tabs have written it, [{ name, bytes }]
//   isFileName(name)       true for a plain file name (no path)
//   wrote(name, offset, bytes)   after each write of the course (offset -1: the whole file)
//   lock(name, done)       takes the file's lock and re-reads the file into /data, then
//                          done(0); done(70) when the lock is not had within 5 s
//   unlock(name)           stores the file and then lets the lock go
//   release()              while the page is left: waits for no lock any more
//   storingNow(yes)        while the work is stored within an event: takes no lock
//   whenSaved()            Promise: resolves once every write of this page is stored
//   onError(callback)      called with a message when the browser's storage fails
const courseStorage = (function () {
  const dataDir = '/data';
  const databaseName = '/data';
  const databaseVersion = 21;
  const storeName = 'FILE_DATA';
  const fileMode = 0o100644;
  const journalPrefix = 'algebra-write/';
  const leftRecordsKey = 'algebra-records-left-unsaved';  // the whole files an earlier page kept on leaving
  const lockPrefix = 'algebra-file/';
  const lockWaitMs = 5000;
  const lockRefused = 70;  // as a file another user holds
  const appliedKept = 256;

  const pageId = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2, 10);
  let sequence = 0;
  let lastAt = 0;
  let database = null;
  let errorCallback = null;
  let journalWarned = false;
  // This page's writes not yet known to be stored, oldest first.
  let pending = [];
  const held = new Map();       // name -> the lock's release, while the course holds it
  const flushQueued = new Set(); // names with a background store not yet begun
  let running = 0;               // stores under way
  let savedWatchers = [];
  // While the course waits for a lock: the way to let it go on at once.
  let waitingLock = null;
  let leaving = false;
  let storingNow = false;

  function fail(error) {
    const message = String(error && error.message ? error.message : error);
    if (errorCallback) errorCallback(message);
  }

  // ---- Bytes as text for the synchronous storage ----------------------
  function encode(bytes) {
    let text = '';
    for (let at = 0; at < bytes.length; at += 4096) {
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 4096));
    }
    return btoa(text);
  }
  function decode(text) {
    return Uint8Array.from(atob(text), (ch) => ch.charCodeAt(0));
  }

  // `bytes` with the entry's write applied.
  function applyEntry(bytes, entry) {
    if (entry.offset < 0) return entry.bytes.slice();
    const end = entry.offset + entry.bytes.length;
    const out = end > bytes.length ? new Uint8Array(end) : bytes.slice();
    if (end > bytes.length) out.set(bytes);
    out.set(entry.bytes, entry.offset);
    return out;
  }

  // ---- The journal ------------------------------------------------------
  function journalEntries() {
    const entries = [];
    let count = 0;
    try {
      count = localStorage.length;
    } catch (error) {
      return entries;
    }
    for (let i = 0; i < count; i += 1) {
      const key = localStorage.key(i);
      if (!key || !key.startsWith(journalPrefix)) continue;
      try {
        const kept = JSON.parse(localStorage.getItem(key));
        entries.push({ id: key.slice(journalPrefix.length), file: kept.file, at: kept.at, offset: kept.offset,
                       bytes: decode(kept.data) });
      } catch (error) {
        // an entry another page is writing, or not one of ours
      }
    }
    return entries;
  }

  function forgetEntry(id) {
    try {
      localStorage.removeItem(journalPrefix + id);
    } catch (error) {
      // the storage is gone; nothing left to forget
    }
  }

  function isOwn(id) {
    return id.startsWith(pageId + '.');
  }

  // The writes of `name` not in the stored file yet, in the order made:
  // this page's from memory (they are there even when the journal is full),
  // the other pages' from the journal.
  function entriesOf(name, applied) {
    const done = new Set(applied);
    const entries = pending.filter((entry) => entry.file === name && !done.has(entry.id));
    for (const entry of journalEntries()) {
      if (entry.file === name && !isOwn(entry.id) && !done.has(entry.id)) entries.push(entry);
    }
    return entries.sort((a, b) => a.at - b.at || a.id.localeCompare(b.id));
  }

  function addEntry(name, offset, bytes, at) {
    const entry = { id: pageId + '.' + (sequence += 1), file: name, at, offset, bytes: bytes.slice() };
    pending.push(entry);
    try {
      localStorage.setItem(journalPrefix + entry.id,
        JSON.stringify({ file: name, at, offset, data: encode(entry.bytes) }));
    } catch (error) {
      if (!journalWarned) console.warn('the course\'s writes are not kept for leaving the page: ' + error);
      journalWarned = true;
    }
    return entry;
  }

  // ---- IndexedDB ----------------------------------------------------------
  function requestDone(request) {
    return new Promise((done, failed) => {
      request.onsuccess = () => done(request.result);
      request.onerror = () => failed(request.error);
    });
  }

  function openDatabase() {
    if (database === null) {
      database = new Promise((done, failed) => {
        const request = indexedDB.open(databaseName, databaseVersion);
        request.onupgradeneeded = () => {
          const db = request.result;
          const store = db.objectStoreNames.contains(storeName) ? request.transaction.objectStore(storeName)
                                                                : db.createObjectStore(storeName);
          if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
        };
        request.onsuccess = () => {
          const db = request.result;
          db.onversionchange = () => db.close();
          done(db);
        };
        request.onerror = () => failed(request.error);
        request.onblocked = () => failed(new Error('the storage is held by another page'));
      });
      database.catch(() => { database = null; });
    }
    return database;
  }

  // A plain file name, as the course's own files have.
  function isFileName(name) {
    return typeof name === 'string' && /^[^/\\:\0]+$/.test(name) && name !== '.' && !name.includes('..');
  }

  function pathOf(name) {
    return dataDir + '/' + name;
  }

  async function readStored(name) {
    const db = await openDatabase();
    const request = db.transaction([storeName], 'readonly').objectStore(storeName).get(pathOf(name));
    return requestDone(request);
  }

  async function readAllStored() {
    const db = await openDatabase();
    const files = new Map();
    const cursors = db.transaction([storeName], 'readonly').objectStore(storeName).openCursor();
    await new Promise((done, failed) => {
      cursors.onerror = () => failed(cursors.error);
      cursors.onsuccess = () => {
        const cursor = cursors.result;
        if (!cursor) {
          done();
          return;
        }
        const key = String(cursor.key);
        const name = key.slice(dataDir.length + 1);
        if (key.startsWith(dataDir + '/') && !name.includes('/') && cursor.value && cursor.value.contents) {
          files.set(name, cursor.value);
        }
        cursor.continue();
      };
    });
    return files;
  }

  async function putStored(name, bytes, applied) {
    const db = await openDatabase();
    const transaction = db.transaction([storeName], 'readwrite');
    transaction.objectStore(storeName).put({ timestamp: new Date(), mode: fileMode, contents: bytes, applied }, pathOf(name));
    await new Promise((done, failed) => {
      transaction.oncomplete = () => done();
      transaction.onerror = () => failed(transaction.error);
      transaction.onabort = () => failed(transaction.error || new Error('the storage refused the write'));
    });
  }

  // ---- Storing a file (the caller holds its lock) ---------------------------
  // Writes the waiting writes of `name` into the stored file; returns the
  // file as stored now.
  async function storeFile(name) {
    const stored = await readStored(name);
    let bytes = stored ? new Uint8Array(stored.contents) : new Uint8Array(0);
    const applied = stored && Array.isArray(stored.applied) ? stored.applied : [];
    const entries = entriesOf(name, applied);
    if (entries.length > 0) {
      for (const entry of entries) bytes = applyEntry(bytes, entry);
      await putStored(name, bytes, applied.concat(entries.map((entry) => entry.id)).slice(-appliedKept));
    }
    // Stored now (by this store or an earlier one of any page): out of the journal.
    const inFile = new Set(applied.concat(entries.map((entry) => entry.id)));
    pending = pending.filter((entry) => !inFile.has(entry.id));
    for (const id of inFile) forgetEntry(id);
    return { exists: stored !== undefined || entries.length > 0, bytes };
  }

  function settled() {
    if (running > 0 || pending.length > 0 || flushQueued.size > 0) return;
    const watchers = savedWatchers;
    savedWatchers = [];
    for (const resolve of watchers) resolve();
  }

  // Runs `step` under the file's lock across tabs (without, in a browser
  // that has none: the page is then alone on its records as far as it knows).
  function underLock(name, step) {
    if (!navigator.locks) return step();
    return navigator.locks.request(lockPrefix + name, step);
  }

  // Stores the waiting writes of `name` in the background.
  function scheduleStore(name) {
    if (flushQueued.has(name)) return;
    flushQueued.add(name);
    running += 1;
    let begun = false;
    Promise.resolve(underLock(name, () => {
      begun = true;
      flushQueued.delete(name);
      return storeFile(name);
    })).catch(fail).finally(() => {
      if (!begun) flushQueued.delete(name);
      running -= 1;
      settled();
    });
  }

  // ---- What course_pre.js calls ------------------------------------------
  function writeLocal(name, bytes) {
    FS.writeFile(pathOf(name), bytes);
  }

  async function load() {
    FS.mkdir(dataDir);
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    // Whole files an earlier page kept on leaving: into the journal, older than any entry.
    try {
      const left = localStorage.getItem(leftRecordsKey);
      if (left !== null) {
        const files = JSON.parse(left);
        for (const name of Object.keys(files)) addEntry(name, -1, decode(files[name]), 0);
        localStorage.removeItem(leftRecordsKey);
      }
    } catch (error) {
      // nothing readable was left
    }
    let files = [];
    try {
      files = await filesNow();
    } catch (error) {
      fail(error);
      files = filesFrom(new Map());
    }
    for (const file of files) {
      writeLocal(file.name, file.bytes);
      if (file.waiting) scheduleStore(file.name);
    }
  }

  // Every file as the tabs have written it: the stored files with the
  // writes not stored yet written over them (`waiting` when there are any).
  function filesFrom(stored) {
    const names = new Set(stored.keys());
    for (const entry of pending.concat(journalEntries())) names.add(entry.file);
    const files = [];
    for (const name of Array.from(names).sort()) {
      if (!isFileName(name)) continue;
      const file = stored.get(name);
      let bytes = file ? new Uint8Array(file.contents) : new Uint8Array(0);
      const waiting = entriesOf(name, file && Array.isArray(file.applied) ? file.applied : []);
      for (const entry of waiting) bytes = applyEntry(bytes, entry);
      files.push({ name, bytes, waiting: waiting.length > 0 });
    }
    return files;
  }

  async function filesNow() {
    return filesFrom(await readAllStored());
  }

  function wrote(name, offset, bytes) {
    lastAt = Math.max(Date.now(), lastAt + 0.001);
    addEntry(name, offset, bytes, lastAt);
    // Under the course's lock the unlock stores it.
    if (!held.has(name)) scheduleStore(name);
  }

  function lock(name, done) {
    let answered = false;
    const answer = (code) => {
      if (answered) return;
      answered = true;
      if (waitingLock === answer) waitingLock = null;
      done(code);
    };
    // A page being left (or hidden) gets no lock, as the browser would grant
    // it too late: what is written goes into the journal, stored later by
    // this page or the next.
    if (leaving || storingNow || held.has(name)) {
      answer(0);
      return;
    }
    if (!navigator.locks) {
      storeFile(name).then((file) => { if (file.exists) writeLocal(name, file.bytes); })
        .catch(fail).finally(() => answer(0));
      return;
    }
    waitingLock = answer;
    const giveUp = new AbortController();
    const timer = setTimeout(() => giveUp.abort(), lockWaitMs);
    navigator.locks.request(lockPrefix + name, { signal: giveUp.signal }, async () => {
      clearTimeout(timer);
      if (answered) return storeFile(name).catch(fail);  // left meanwhile: only store
      let release;
      const released = new Promise((resolve) => { release = resolve; });
      held.set(name, release);
      try {
        const file = await storeFile(name);
        if (file.exists) writeLocal(name, file.bytes);
      } catch (error) {
        fail(error);  // the course goes on with the page's own copy
      }
      answer(0);
      return released;
    }).catch(() => {
      clearTimeout(timer);
      answer(lockRefused);
    });
  }

  function unlock(name) {
    const release = held.get(name);
    if (!release) {
      if (pending.some((entry) => entry.file === name)) scheduleStore(name);
      return;
    }
    held.delete(name);
    running += 1;
    storeFile(name).catch(fail).finally(() => {
      release();
      running -= 1;
      settled();
    });
  }

  function release() {
    leaving = true;
    if (waitingLock) waitingLock(0);
  }

  function whenSaved() {
    return new Promise((resolve) => {
      savedWatchers.push(resolve);
      settled();
    });
  }

  return { isFileName, load, filesNow, wrote, lock, unlock, release, whenSaved, storingNow(yes) { storingNow = yes; },
           onError(callback) { errorCallback = callback; } };
})();
