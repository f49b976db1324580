// The cockpit's live connection: the values Kandrel pushes, why they stopped, and reconnecting.
'use strict';

const shownValues = ['speed', 'clock', 'delay', 'nextStop', 'terminus', 'passengers', 'ibis'];

function showValues(changed) {
  Object.assign(page.values, changed);
  for (const name of shownValues) {
    if (name in changed) $(name).textContent = changed[name];
  }
  for (const name of ['temperatureInside', 'temperatureOutside']) {
    if (name in changed) $(name).textContent = changed[name] === '' ? '' : changed[name] + ' °C';
  }
  if ('stopRequest' in changed) $('stopRequest').classList.toggle('on', changed.stopRequest === 'true');
  if ('language' in changed) useJobLanguage(changed.language);
  if ('overlayHidden' in changed) $('overlayNotice').hidden = changed.overlayHidden !== 'true';
  showNotice();
}

// Values that are not live are greyed, with the reason above them: Kandrel gone, or the
// simulator silent (since its own clock's last time, which the page shows anyway).
function showNotice() {
  const stale = page.values.stale === 'true';
  $('livePanel').classList.toggle('old', page.away || page.crowded || stale);
  const notice = $('staleNotice');
  notice.hidden = !page.away && !page.crowded && !stale;
  if (page.crowded) notice.textContent = text(page.crowded);
  else if (page.away) notice.textContent = text('kandrelGone');
  else if (stale) {
    notice.textContent = page.values.lastLine && page.values.clock
      ? text('noDataSince', page.values.clock) : text('noDataYet');
  }
}

function setAway(away) {
  page.away = away;
  page.crowded = null;
  if (away) setLinkState('away', true);
  showNotice();
}

// Kandrel is there, but this page has no live place: it gave way to a newer page of this device
// (and waits for a tap, or the two would push each other out), or every place is taken.
function setCrowded(reason) {
  page.away = false;
  page.crowded = reason;
  setLinkState('tooManyPages', true);
  showNotice();
}

const reconnect = new Reconnect(() => start());

function lostKandrel() {
  setAway(true);
  reconnect.later();
}

// A refused live socket while Kandrel answers: every live place is taken.
async function explainRefusal() {
  try {
    const answer = await pairing.fetch('/session');
    if (answer.ok) {
      setCrowded('noLivePlace');
      return reconnect.later();
    }
  } catch {
    // Kandrel is gone after all.
  }
  lostKandrel();
}

function connect() {
  if (page.socket) {
    const old = page.socket;
    page.socket = null;
    old.close();
  }
  const socket = pairing.socket('/live');
  page.socket = socket;
  socket.onopen = () => {
    socket.opened = true;
    reconnect.reset();
    setAway(false);
    setLinkState('connected', false);
  };
  socket.onmessage = (event) => {
    const message = JSON.parse(event.data);
    if (message.values) showValues(message.values);
    if (message.done) showCommandResult(text('sent', commandLabel(message.done)), false);
    if (message.error) showCommandResult(text('notSent', commandLabel(message.command)), true);
  };
  socket.onclose = (event) => {
    if (page.socket !== socket) return;
    page.socket = null;
    if (event.code === gaveWayCloseCode) return setCrowded('gaveWay');
    if (!socket.opened) return explainRefusal();
    lostKandrel();
  };
}

// Asks whether this browser is still paired (Kandrel may have restarted or forgotten it), then
// opens the live connection or shows the pairing form.
async function start() {
  let answer;
  let session;
  try {
    answer = await pairing.fetch('/session');
    session = await answer.json();
  } catch {
    return lostKandrel();
  }
  if (answer.status === 401) return showPairing(unpairedReason(session.run));
  if (!answer.ok) return lostKandrel();
  localStorage.setItem('kandrelRun', session.run);
  useJobLanguage(session.language);
  showView(true);
  connect();
  loadCodes();
}


// A page that gave way comes back when the driver taps it.
document.addEventListener('pointerdown', () => {
  if (page.crowded === 'gaveWay') start();
}, { passive: true });
