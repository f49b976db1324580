// The cockpit page: pairs with a code, then keeps a WebSocket to Kandrel that brings the live
// values and carries the driver's commands. Works offline; nothing is loaded from elsewhere.
'use strict';

const texts = {
  en: { connecting: 'Connecting…', connected: 'Connected', away: 'Kandrel not reachable – reconnecting…',
        mayDim: 'Screen may dim', wakeLock: 'Screen kept awake (Wake Lock)',
        wakeVideo: 'Screen kept awake (video)', fullScreen: 'Full screen',
        pairTitle: 'Pair this device', pairHint: 'Type the code that Kandrel shows under Menu → Cockpit.',
        pair: 'Pair', wrongCode: 'Wrong code.', tooMany: 'Too many wrong codes. Wait a minute.',
        clock: 'Time', delay: 'Delay', stopRequest: 'Stop request', nextStop: 'Next stop',
        terminus: 'Terminus', passengers: 'Passengers', inside: 'Inside', outside: 'Outside',
        cash: 'Cash', tickets: 'Tickets', doors: 'Doors', codes: 'Codes',
        takeMoney: 'Take money', giveChange: 'Give change', ticket1: 'Ticket 1', ticket2: 'Ticket 2',
        ticket3: 'Ticket 3', childShort: 'Child, short trip', childNormal: 'Child, normal trip',
        enter: 'Enter', cancel: 'Cancel', giveTicket: 'Give ticket', line: 'Line',
        destination: 'Destination', route: 'Route', clear: 'Clear', advance: 'Advance',
        back: '◀ Back', forward: 'Forward ▶', door: 'Door', search: 'Search',
        destinations: 'Destination codes', trips: 'Trips', noDataYet: 'No data from the simulator yet',
        noDataSince: 'No data from the simulator since', sent: 'Sent' },
  de: { connecting: 'Verbinde…', connected: 'Verbunden', away: 'Kandrel nicht erreichbar – verbinde neu…',
        mayDim: 'Bildschirm kann ausgehen', wakeLock: 'Bildschirm bleibt an (Wake Lock)',
        wakeVideo: 'Bildschirm bleibt an (Video)', fullScreen: 'Vollbild',
        pairTitle: 'Gerät koppeln', pairHint: 'Gib den Code ein, den Kandrel unter Menü → Cockpit zeigt.',
        pair: 'Koppeln', wrongCode: 'Falscher Code.', tooMany: 'Zu viele falsche Codes. Warte eine Minute.',
        clock: 'Uhrzeit', delay: 'Verspätung', stopRequest: 'Haltewunsch', nextStop: 'Nächste Haltestelle',
        terminus: 'Ziel', passengers: 'Fahrgäste', inside: 'Innen', outside: 'Außen',
        cash: 'Kasse', tickets: 'Fahrkarten', doors: 'Türen', codes: 'Codes',
        takeMoney: 'Geld nehmen', giveChange: 'Wechselgeld geben', ticket1: 'Fahrkarte 1',
        ticket2: 'Fahrkarte 2', ticket3: 'Fahrkarte 3', childShort: 'Kind, Kurzstrecke',
        childNormal: 'Kind, normale Fahrt', enter: 'Eingabe', cancel: 'Abbrechen',
        giveTicket: 'Fahrkarte geben', line: 'Linie', destination: 'Ziel', route: 'Route',
        clear: 'Löschen', advance: 'Fortschaltung', back: '◀ Zurück', forward: 'Vor ▶', door: 'Tür',
        search: 'Suchen', destinations: 'Zielcodes', trips: 'Fahrten',
        noDataYet: 'Noch keine Daten vom Simulator', noDataSince: 'Keine Daten vom Simulator seit',
        sent: 'Gesendet' },
  es: { connecting: 'Conectando…', connected: 'Conectado', away: 'Kandrel no responde – reconectando…',
        mayDim: 'La pantalla puede apagarse', wakeLock: 'Pantalla encendida (Wake Lock)',
        wakeVideo: 'Pantalla encendida (vídeo)', fullScreen: 'Pantalla completa',
        pairTitle: 'Vincular este dispositivo', pairHint: 'Escribe el código que Kandrel muestra en Menú → Cockpit.',
        pair: 'Vincular', wrongCode: 'Código incorrecto.', tooMany: 'Demasiados códigos incorrectos. Espera un minuto.',
        clock: 'Hora', delay: 'Retraso', stopRequest: 'Solicitud de parada', nextStop: 'Próxima parada',
        terminus: 'Destino', passengers: 'Pasajeros', inside: 'Interior', outside: 'Exterior',
        cash: 'Caja', tickets: 'Billetes', doors: 'Puertas', codes: 'Códigos',
        takeMoney: 'Coger dinero', giveChange: 'Dar cambio', ticket1: 'Billete 1', ticket2: 'Billete 2',
        ticket3: 'Billete 3', childShort: 'Niño, trayecto corto', childNormal: 'Niño, trayecto normal',
        enter: 'Entrar', cancel: 'Cancelar', giveTicket: 'Dar billete', line: 'Línea',
        destination: 'Destino', route: 'Ruta', clear: 'Borrar', advance: 'Avanzar',
        back: '◀ Atrás', forward: 'Adelante ▶', door: 'Puerta', search: 'Buscar',
        destinations: 'Códigos de destino', trips: 'Viajes', noDataYet: 'Aún no hay datos del simulador',
        noDataSince: 'Sin datos del simulador desde', sent: 'Enviado' },
  fr: { connecting: 'Connexion…', connected: 'Connecté', away: 'Kandrel injoignable – reconnexion…',
        mayDim: 'L’écran peut s’éteindre', wakeLock: 'Écran maintenu allumé (Wake Lock)',
        wakeVideo: 'Écran maintenu allumé (vidéo)', fullScreen: 'Plein écran',
        pairTitle: 'Associer cet appareil', pairHint: 'Saisis le code affiché par Kandrel dans Menu → Cockpit.',
        pair: 'Associer', wrongCode: 'Code erroné.', tooMany: 'Trop de codes erronés. Attends une minute.',
        clock: 'Heure', delay: 'Retard', stopRequest: 'Demande d’arrêt', nextStop: 'Prochain arrêt',
        terminus: 'Terminus', passengers: 'Passagers', inside: 'Intérieur', outside: 'Extérieur',
        cash: 'Caisse', tickets: 'Billets', doors: 'Portes', codes: 'Codes',
        takeMoney: 'Prendre l’argent', giveChange: 'Rendre la monnaie', ticket1: 'Billet 1',
        ticket2: 'Billet 2', ticket3: 'Billet 3', childShort: 'Enfant, trajet court',
        childNormal: 'Enfant, trajet normal', enter: 'Valider', cancel: 'Annuler',
        giveTicket: 'Donner le billet', line: 'Ligne', destination: 'Destination', route: 'Itinéraire',
        clear: 'Effacer', advance: 'Avancer', back: '◀ Retour', forward: 'Suivant ▶', door: 'Porte',
        search: 'Rechercher', destinations: 'Codes de destination', trips: 'Trajets',
        noDataYet: 'Pas encore de données du simulateur', noDataSince: 'Pas de données du simulateur depuis',
        sent: 'Envoyé' },
};
// The job file's language codes; anything else is English, as in the overlay.
const languageOfCode = { deu: 'de', esp: 'es', fra: 'fr' };

const page = {
  language: new URLSearchParams(location.search).get('lang') || 'en',
  values: {},
  socket: null,
  retryDelayMs: 1000,
  codes: { destinations: [], trips: [] },
};
const $ = (id) => document.getElementById(id);
const text = (key) => (texts[page.language] || texts.en)[key] || texts.en[key] || key;

function applyTexts() {
  document.documentElement.lang = page.language;
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = text(element.dataset.text);
  }
  for (const element of document.querySelectorAll('[data-placeholder]')) {
    element.placeholder = text(element.dataset.placeholder);
  }
  showStale();
}

function setLinkState(key, away) {
  const state = $('linkState');
  state.dataset.text = key;
  state.textContent = text(key);
  state.classList.toggle('away', away);
}

function showView(paired) {
  $('pairingView').hidden = paired;
  $('cockpitView').hidden = !paired;
}

// --- pairing ---------------------------------------------------------------------------------

async function pair(code) {
  const answer = await fetch('/pair', {
    method: 'POST', headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ code }), credentials: 'same-origin',
  });
  if (answer.ok) {
    $('pairingMessage').textContent = '';
    return start();
  }
  $('pairingMessage').textContent = text(answer.status === 429 ? 'tooMany' : 'wrongCode');
}

$('pairingForm').addEventListener('submit', (event) => {
  event.preventDefault();
  pair($('codeInput').value.trim()).catch(() => setLinkState('away', true));
});

// --- live values -----------------------------------------------------------------------------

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
  if ('language' in changed) {
    const language = languageOfCode[changed.language] || 'en';
    if (language !== page.language) {
      page.language = language;
      applyTexts();
    }
  }
  if ('stale' in changed || 'lastLine' in changed) showStale();
}

function showStale() {
  const stale = page.values.stale === 'true';
  $('livePanel').classList.toggle('stale', stale);
  const notice = $('staleNotice');
  notice.hidden = !stale;
  if (!stale) return;
  const lastLine = Number(page.values.lastLine);
  notice.textContent = page.values.lastLine
    ? text('noDataSince') + ' ' + new Date(lastLine).toLocaleTimeString(page.language)
    : text('noDataYet');
}

function connect() {
  const socket = new WebSocket((location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/live');
  page.socket = socket;
  socket.onopen = () => {
    page.retryDelayMs = 1000;
    setLinkState('connected', false);
  };
  socket.onmessage = (event) => {
    const message = JSON.parse(event.data);
    if (message.values) showValues(message.values);
    if (message.done) showCommandResult(text('sent') + ': ' + message.done, false);
    if (message.error) showCommandResult(message.error, true);
  };
  socket.onclose = () => {
    if (page.socket !== socket) return;
    page.socket = null;
    setLinkState('away', true);
    setTimeout(start, page.retryDelayMs);
    page.retryDelayMs = Math.min(page.retryDelayMs * 2, 5000);
  };
}

// Asks whether this browser is still paired (Kandrel may have restarted or forgotten it), then
// opens the live connection or shows the pairing form.
async function start() {
  let answer;
  try {
    answer = await fetch('/session', { credentials: 'same-origin', cache: 'no-store' });
  } catch {
    setLinkState('away', true);
    setTimeout(start, page.retryDelayMs);
    page.retryDelayMs = Math.min(page.retryDelayMs * 2, 5000);
    return;
  }
  if (answer.status === 401) {
    showView(false);
    setLinkState('connecting', false);
    return;
  }
  const session = await answer.json();
  page.language = languageOfCode[session.language] || 'en';
  applyTexts();
  showView(true);
  connect();
  loadCodes();
}

// --- commands --------------------------------------------------------------------------------

function showCommandResult(message, isError) {
  const line = $('commandMessage');
  line.textContent = message;
  line.classList.toggle('error', isError);
}

document.addEventListener('click', (event) => {
  const button = event.target.closest('[data-command]');
  if (!button) return;
  if (!page.socket || page.socket.readyState !== WebSocket.OPEN) {
    showCommandResult(text('away'), true);
    return;
  }
  page.socket.send(JSON.stringify({ command: button.dataset.command }));
  button.classList.add('sent');
  setTimeout(() => button.classList.remove('sent'), 250);
});

for (const tab of document.querySelectorAll('[data-tab]')) {
  tab.addEventListener('click', () => {
    for (const other of document.querySelectorAll('[data-tab]')) {
      other.classList.toggle('active', other === tab);
      $(other.dataset.tab).hidden = other !== tab;
    }
  });
}
document.querySelector('[data-tab]').classList.add('active');

// --- Hof codes -------------------------------------------------------------------------------

async function loadCodes() {
  try {
    const answer = await fetch('/codes', { credentials: 'same-origin', cache: 'no-store' });
    if (answer.ok) page.codes = await answer.json();
  } catch {
    return;
  }
  showCodes();
}

function fillTable(table, rows) {
  const body = table.tBodies[0];
  body.replaceChildren(...rows.map((cells) => {
    const row = document.createElement('tr');
    for (const cell of cells) {
      const column = document.createElement('td');
      column.textContent = cell;
      row.appendChild(column);
    }
    return row;
  }));
}

function showCodes() {
  const wanted = $('codeSearch').value.trim().toLowerCase();
  const matches = (cells) => !wanted || cells.some((cell) => cell.toLowerCase().includes(wanted));
  fillTable($('destinationList'),
    page.codes.destinations.map((row) => [row.code, row.name]).filter(matches));
  fillTable($('tripList'), page.codes.trips
    .map((row) => [row.destinationCode, row.line + '/' + row.route, row.start + ' → ' + row.destination])
    .filter(matches));
}
$('codeSearch').addEventListener('input', showCodes);

// --- full screen, day and night, screen kept awake -------------------------------------------

$('fullScreenButton').addEventListener('click', () => {
  if (document.fullscreenElement) return document.exitFullscreen();
  const root = document.documentElement;
  (root.requestFullscreen || root.webkitRequestFullscreen || (() => {})).call(root);
});

$('themeButton').addEventListener('click', () => {
  const day = !document.body.classList.contains('day');
  document.body.classList.toggle('day', day);
  document.body.classList.toggle('night', !day);
  localStorage.setItem('kandrelTheme', day ? 'day' : 'night');
});
if (localStorage.getItem('kandrelTheme') === 'day') {
  document.body.classList.replace('night', 'day');
}

// The Wake Lock API needs a secure context, which plain http on a home network is not. There a
// muted video that keeps playing holds the screen on; browsers allow it after the first tap. Its
// picture comes from a canvas, so the page needs no video file.
const awake = { lock: null, video: null };

function showAwake(key) {
  const state = $('awakeState');
  state.dataset.text = key;
  state.textContent = text(key);
}

async function keepAwake() {
  if ('wakeLock' in navigator && window.isSecureContext) {
    try {
      awake.lock = await navigator.wakeLock.request('screen');
      awake.lock.addEventListener('release', () => showAwake('mayDim'));
      return showAwake('wakeLock');
    } catch {
      // fall through to the video
    }
  }
  if (!awake.video) {
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = 2;
    canvas.getContext('2d').fillRect(0, 0, 2, 2);
    const video = document.createElement('video');
    video.muted = true;
    video.loop = true;
    video.setAttribute('playsinline', '');
    video.style.cssText = 'position:fixed;width:1px;height:1px;opacity:0.01;pointer-events:none;bottom:0';
    video.srcObject = canvas.captureStream ? canvas.captureStream(1) : null;
    document.body.appendChild(video);
    awake.video = video;
  }
  try {
    await awake.video.play();
    showAwake('wakeVideo');
  } catch {
    showAwake('mayDim');
  }
}
document.addEventListener('pointerdown', () => {
  if (!awake.lock || awake.lock.released) keepAwake();
}, { passive: true });
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'visible' && awake.lock && awake.lock.released) keepAwake();
});

// --- start -----------------------------------------------------------------------------------

// The QR code carries the pairing code after '#': scanning it pairs at once, and the code leaves
// the address bar before anyone sees it.
const codeFromLink = new URLSearchParams(location.hash.slice(1)).get('code');
if (codeFromLink) history.replaceState(null, '', location.pathname + location.search);
applyTexts();
(codeFromLink ? pair(codeFromLink) : start()).catch(() => {
  setLinkState('away', true);
  setTimeout(start, page.retryDelayMs);
});
