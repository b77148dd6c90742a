// The teacher's page kept live: the table of who is signed in now (where
// each works, the running Practice or test counts, who may need help) is
// redrawn from the server's feed (/teacher/live, on the teacher's cookie)
// each time it changes, and the class report below it (#class-report) is
// fetched again from /teacher when the feed says "saved" (a student's work
// was stored), instead of the page reloading. Without scripts the page
// reloads itself every 10 seconds; when the feed is refused (signed out)
// or lost for good, this script falls back to the same. A page in another
// language than English gives the words this script writes as data-
// attributes of #signed-in and #follows, and the feed and the report are
// asked for in the page's language (<html lang>).
//
// Test hooks on window.teacherPage: updates (feed messages drawn), reports
// (class reports redrawn), live (the feed is open).
(function () {
  const box = document.getElementById('signed-in');
  const running = document.getElementById('running');
  const follows = document.getElementById('follows');
  if (!box) return;
  const language = '?lang=' + encodeURIComponent(document.documentElement.lang || 'en');
  const words = {
    nobody: box.dataset.nobody || 'Nobody is signed in.',
    watch: box.dataset.watch || 'Watch',
    live: follows.dataset.live || 'This page follows the class as it works.',
    every: follows.dataset.every || 'This page follows the class every 10 seconds.',
    lost: follows.dataset.lost || 'The connection to the server is lost; trying again…',
  };
  const hooks = { updates: 0, reports: 0, live: false };
  window.teacherPage = hooks;

  function cell(tag, text) {
    const element = document.createElement(tag);
    element.textContent = text;
    return element;
  }

  function draw(feed) {
    running.textContent = feed.running;
    if (feed.rows.length === 0) {
      box.replaceChildren(cell('p', words.nobody));
    } else {
      const table = document.createElement('table');
      const head = document.createElement('tr');
      for (const heading of feed.headings) head.append(cell('th', heading));
      table.append(head);
      for (const row of feed.rows) {
        const line = document.createElement('tr');
        if (row.help) line.className = 'help';
        for (const text of row.cells) line.append(cell('td', text));
        const link = cell('a', words.watch);
        link.href = '/watch?student=' + encodeURIComponent(row.watch) + '&' + language.slice(1);
        link.target = '_blank';
        const last = document.createElement('td');
        last.append(link);
        line.append(last);
        table.append(line);
      }
      box.replaceChildren(table);
    }
    hooks.updates += 1;
  }

  // One fetch at a time; a save told meanwhile fetches once more after it.
  let fetching = false;
  let again = false;
  async function refreshReport() {
    if (fetching) {
      again = true;
      return;
    }
    fetching = true;
    try {
      const answer = await fetch('/teacher' + language, { credentials: 'same-origin' });
      if (answer.ok) {
        const fresh = new DOMParser().parseFromString(await answer.text(), 'text/html').getElementById('class-report');
        const shown = document.getElementById('class-report');
        if (fresh && shown) {
          shown.replaceWith(document.adoptNode(fresh));
          hooks.reports += 1;
        }
      }
    } catch (error) {
      // The next save, or a reload, brings the report.
    }
    fetching = false;
    if (again) {
      again = false;
      refreshReport();
    }
  }

  let retryMs = 1000;
  function connect() {
    const scheme = window.location.protocol === 'https:' ? 'wss://' : 'ws://';
    const socket = new WebSocket(scheme + window.location.host + '/teacher/live' + language);
    let opened = false;
    socket.onopen = () => {
      opened = true;
      hooks.live = true;
      retryMs = 1000;
      follows.textContent = words.live;
    };
    socket.onmessage = (event) => {
      if (event.data === 'saved') refreshReport();
      else draw(JSON.parse(event.data));
    };
    socket.onclose = () => {
      hooks.live = false;
      if (!opened) {
        follows.textContent = words.every;
        setTimeout(() => window.location.reload(), 10000);
        return;
      }
      follows.textContent = words.lost;
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 10000);
    };
  }
  connect();
}());
