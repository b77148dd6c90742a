// The course's page around the screen: its address's settings, the status
// line, downloading and loading the records, and the printer's pages as
// downloads. The platform itself is in course_pre.js (inside algebra.js).
//
// Settings in the address: ?seed=N (fixed random numbers), ?start=NAME
// (first program), ?trace (the run trace on the console), ?read-aloud (each
// new screen and correction said by itself; F2 says the screen at any time),
// ?lang=es (the course and this page in Spanish; English otherwise).

/* exported Module */
var Module = (function () {
  const settings = new URLSearchParams(window.location.search);
  const args = [];
  if (settings.has('seed')) args.push('--seed', settings.get('seed'));
  if (settings.has('start')) args.push('--start', settings.get('start'));
  if (settings.has('trace')) args.push('--trace');
  if (settings.has('read-aloud')) args.push('--read-aloud');
  // The page's own words in the course's language; a language the course
  // does not have leaves both in English.
  const language = settings.get('lang') === 'es' ? 'es' : 'en';
  if (language !== 'en') args.push('--language', language);
  const pageWords = {
    en: {
      noRecords: 'No records in this browser yet.',
      downloaded: (n) => 'Downloaded ' + n + ' record file' + (n === 1 ? '' : 's') + '.',
      cannotLoad: (why) => 'Cannot load the records: ' + why,
      notPlainName: (name) => 'not a plain file name: ' + name,
      ready: 'Type on the keyboard to work in the course.',
      printedPage: (n) => 'Printed page ' + n,
      stopped: (what) => 'The course stopped with an error (' + what + '). Reload the page to start again.',
      ended: 'The course has ended. Reload the page to start again.',
      noStorage: (error) =>
        'This browser does not keep the records (' + error + '): download them before you leave.',
    },
    es: {
      loading: 'Cargando el curso\u2026',
      downloadRecords: 'Descargar registros',
      downloadRecordsTitle: 'Guarda los registros de este navegador en un archivo',
      loadRecords: 'Cargar registros',
      loadRecordsTitle: 'Pone en este navegador registros guardados antes (el curso vuelve a empezar)',
      noRecords: 'Todavía no hay registros en este navegador.',
      downloaded: (n) => (n === 1 ? 'Descargado 1 archivo de registros.' : 'Descargados ' + n + ' archivos de registros.'),
      cannotLoad: (why) => 'No se pueden cargar los registros: ' + why,
      notPlainName: (name) => 'no es un nombre de archivo simple: ' + name,
      ready: 'Escribe con el teclado para trabajar en el curso.',
      printedPage: (n) => 'Página impresa ' + n,
      stopped: (what) => 'El curso se detuvo por un error (' + what + '). Vuelve a cargar la página para empezar de nuevo.',
      ended: 'El curso ha terminado. Vuelve a cargar la página para empezar de nuevo.',
      noStorage: (error) =>
        'Este navegador no guarda los registros (' + error + '): descárgalos antes de salir.',
    },
  };
  const words = Object.assign({}, pageWords.en, pageWords[language]);
  // The speech synthesis speaks in the course's language too.
  const speechLanguage = language;  // the voice: setLanguage's code

  const status = document.getElementById('status');
  function say(text) {
    status.textContent = text;
  }
  if (language !== 'en') {
    document.documentElement.lang = language;
    say(words.loading);
    const downloadButton = document.getElementById('download-records');
    downloadButton.textContent = words.downloadRecords;
    downloadButton.title = words.downloadRecordsTitle;
    const loadLabel = document.getElementById('load-records').parentElement;
    loadLabel.firstChild.textContent = words.loadRecords;
    loadLabel.title = words.loadRecordsTitle;
  }

  // ---- Downloads ----------------------------------------------------
  function download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  const crcTable = new Uint32Array(256).map((_, n) => {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  function crc32(bytes) {
    let crc = 0xffffffff;
    for (const byte of bytes) crc = crcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
  }

  // The files as one zip archive, stored without compression.
  function zipOf(files) {
    const parts = [];
    const directory = [];
    let offset = 0;
    for (const file of files) {
      const name = new TextEncoder().encode(file.name);
      const crc = crc32(file.bytes);
      const local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034b50, true);
      local.setUint16(4, 20, true);
      local.setUint32(14, crc, true);
      local.setUint32(18, file.bytes.length, true);
      local.setUint32(22, file.bytes.length, true);
      local.setUint16(26, name.length, true);
      const central = new DataView(new ArrayBuffer(46));
      central.setUint32(0, 0x02014b50, true);
      central.setUint16(4, 20, true);
      central.setUint16(6, 20, true);
      central.setUint32(16, crc, true);
      central.setUint32(20, file.bytes.length, true);
      central.setUint32(24, file.bytes.length, true);
      central.setUint16(28, name.length, true);
      central.setUint32(42, offset, true);
      parts.push(new Uint8Array(local.buffer), name, file.bytes);
      directory.push(new Uint8Array(central.buffer), name);
      offset += 30 + name.length + file.bytes.length;
    }
    const directorySize = directory.reduce((sum, part) => sum + part.length, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, files.length, true);
    end.setUint16(10, files.length, true);
    end.setUint32(12, directorySize, true);
    end.setUint32(16, offset, true);
    return new Blob([...parts, ...directory, new Uint8Array(end.buffer)]);
  }

  // The files of a zip archive (stored or deflated entries).
  async function filesOfZip(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    let end = bytes.length - 22;
    while (end >= 0 && view.getUint32(end, true) !== 0x06054b50) end -= 1;
    if (end < 0) throw new Error('not a zip archive');
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    const files = [];
    for (let i = 0; i < count; i += 1) {
      if (view.getUint32(at, true) !== 0x02014b50) throw new Error('a damaged zip archive');
      const method = view.getUint16(at + 10, true);
      const packedSize = view.getUint32(at + 20, true);
      const nameLength = view.getUint16(at + 28, true);
      const extraLength = view.getUint16(at + 30, true);
      const commentLength = view.getUint16(at + 32, true);
      const localAt = view.getUint32(at + 42, true);
      const name = new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + nameLength));
      at += 46 + nameLength + extraLength + commentLength;
      if (name.endsWith('/')) continue;
      const dataAt = localAt + 30 + view.getUint16(localAt + 26, true) + view.getUint16(localAt + 28, true);
      const packed = bytes.subarray(dataAt, dataAt + packedSize);
      let data;
      if (method === 0) data = packed;
      else if (method === 8) data = new Uint8Array(await new Response(new Blob([packed]).stream()
        .pipeThrough(new DecompressionStream('deflate-raw'))).arrayBuffer());
      else throw new Error(name + ' is packed in a way this page cannot read');
      files.push({ name: name.split('/').pop(), bytes: data });
    }
    return files;
  }

  // What every tab of the course has written, not only this page's copy.
  async function downloadRecords() {
    const course = Module.course;
    let files;
    try {
      files = (await course.filesNow()).filter((file) => file.bytes.length > 0);
    } catch (error) {
      files = course.listFiles().map((name) => ({ name, bytes: course.readFile(name) }));
    }
    if (files.length === 0) {
      say(words.noRecords);
      return;
    }
    const day = new Date().toISOString().slice(0, 10);
    download('algebra-records-' + day + '.zip', zipOf(files), 'application/zip');
    say(words.downloaded(files.length));
  }

  async function loadRecords(chosen) {
    const course = Module.course;
    let files = [];
    try {
      for (const file of chosen) {
        const bytes = new Uint8Array(await file.arrayBuffer());
        if (/\.zip$/i.test(file.name)) files = files.concat(await filesOfZip(bytes));
        else files.push({ name: file.name, bytes });
      }
      // Every name checked before any file is written: a refused load changes nothing.
      const refused = files.find((file) => !course.isFileName(file.name));
      if (refused) throw new Error(words.notPlainName(refused.name));
      for (const file of files) course.writeFile(file.name, file.bytes);
    } catch (error) {
      say(words.cannotLoad(error.message));
      return;
    }
    course.keepLoadedRecords = true;
    await course.whenSaved();
    // The course starts again on the records loaded.
    window.location.reload();
  }

  const printouts = document.getElementById('printouts');
  const canvas = document.getElementById('screen');
  // After a control is used the keys go back to the course.
  document.getElementById('download-records').addEventListener('click', () => {
    downloadRecords();
    canvas.focus();
  });
  document.getElementById('load-records').addEventListener('change', (event) => {
    canvas.focus();
    if (event.target.files.length > 0) loadRecords(Array.from(event.target.files));
  });
  return {
    canvas,
    arguments: args,
    speechLanguage,
    onRuntimeInitialized() {
      say(words.ready);
      canvas.focus();
    },
    onPrinted(text, number) {
      const bytes = new TextEncoder().encode(text.replace(/\n/g, '\r\n'));
      const name = 'algebra-printout-' + number + '.txt';
      download(name, bytes, 'text/plain');
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
      link.download = name;
      link.textContent = words.printedPage(number);
      item.appendChild(link);
      printouts.appendChild(item);
    },
    onAbort(what) {
      say(words.stopped(what));
    },
    onEnded() {
      say(words.ended);
    },
    onStorageError(error) {
      say(words.noStorage(error));
    },
  };
})();
