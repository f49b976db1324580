// The cockpit page: pairs with a code, then keeps a WebSocket to Kandrel that brings the live
// values and carries the driver's commands. Works offline; nothing is loaded from elsewhere.
'use strict';

// Every text of the page in the page's languages, in this order. A soft hyphen (\u00AD) lets a
// long word break on a narrow key; %1 is filled in by text().
const languages = ['en', 'de', 'es', 'fr'];
const texts = {
  connecting: ['Connecting…', 'Verbinde…', 'Conectando…', 'Connexion…'],
  connected: ['Connected', 'Verbunden', 'Conectado', 'Connecté'],
  notPaired: ['Not paired', 'Nicht gekoppelt', 'Sin vincular', 'Non associé'],
  away: ['Kandrel not reachable – reconnecting…', 'Kandrel nicht erreichbar – verbinde neu…',
    'Kandrel no responde – reconectando…', 'Kandrel injoignable – reconnexion…'],
  kandrelGone: ['Kandrel is not reachable (ended, or the network is down): these values are old.',
    'Kandrel ist nicht erreichbar (beendet oder Netzwerk weg): diese Werte sind alt.',
    'Kandrel no responde (cerrado o sin red): estos valores son antiguos.',
    'Kandrel est injoignable (fermé ou réseau coupé) : ces valeurs sont anciennes.'],
  tooManyPages: ['Too many pages open', 'Zu viele Seiten offen', 'Demasiadas páginas abiertas',
    'Trop de pages ouvertes'],
  gaveWay: ['This device opened the cockpit in more pages than Kandrel serves, so this one stopped. Tap to use it here again.',
    'Dieses Gerät hat das Cockpit in mehr Seiten geöffnet, als Kandrel bedient, darum ruht diese. Tippe, um sie hier wieder zu nutzen.',
    'Este dispositivo abrió el cockpit en más páginas de las que Kandrel atiende, así que esta se detuvo. Toca para usarla aquí de nuevo.',
    'Cet appareil a ouvert le cockpit dans plus de pages que Kandrel n’en sert, celle-ci s’est donc arrêtée. Touche pour l’utiliser ici à nouveau.'],
  noLivePlace: ['Kandrel is reachable, but every live place is taken by other pages. Close a cockpit page on another device; this one keeps trying.',
    'Kandrel ist erreichbar, aber alle Live-Plätze sind von anderen Seiten belegt. Schließe eine Cockpit-Seite auf einem anderen Gerät; diese versucht es weiter.',
    'Kandrel responde, pero otras páginas ocupan todos los puestos en vivo. Cierra una página del cockpit en otro dispositivo; esta sigue intentándolo.',
    'Kandrel est joignable, mais d’autres pages occupent toutes les places en direct. Ferme une page du cockpit sur un autre appareil ; celle-ci réessaie.'],
  mayDim: ['Screen may dim', 'Bildschirm kann ausgehen', 'La pantalla puede apagarse',
    'L’écran peut s’éteindre'],
  wakeLock: ['Screen kept awake (Wake Lock)', 'Bildschirm bleibt an (Wake Lock)',
    'Pantalla encendida (Wake Lock)', 'Écran maintenu allumé (Wake Lock)'],
  wakeVideo: ['Screen kept awake (video)', 'Bildschirm bleibt an (Video)',
    'Pantalla encendida (vídeo)', 'Écran maintenu allumé (vidéo)'],
  overlayHidden: ['Kandrel\'s overlay cannot be seen over the simulator now: it runs in exclusive full screen.',
    'Kandrels Overlay ist über dem Simulator gerade nicht zu sehen: er läuft im exklusiven Vollbild.',
    'El overlay de Kandrel no se ve ahora sobre el simulador: se ejecuta en pantalla completa exclusiva.',
    'L’overlay de Kandrel ne se voit pas au-dessus du simulateur en ce moment : il tourne en plein écran exclusif.'],
  fullScreen: ['Full screen', 'Vollbild', 'Pantalla completa', 'Plein écran'],
  pairTitle: ['Pair this device', 'Gerät koppeln', 'Vincular este dispositivo', 'Associer cet appareil'],
  pairHint: ['Type the code that Kandrel shows under Menu → Cockpit.',
    'Gib den Code ein, den Kandrel unter Menü → Cockpit zeigt.',
    'Escribe el código que Kandrel muestra en Menú → Cockpit.',
    'Saisis le code affiché par Kandrel dans Menu → Cockpit.'],
  pair: ['Pair', 'Koppeln', 'Vincular', 'Associer'],
  wrongCode: ['Wrong code. Check the code under Menu → Cockpit and type it again.',
    'Falscher Code. Prüfe den Code unter Menü → Cockpit und gib ihn erneut ein.',
    'Código incorrecto. Comprueba el código en Menú → Cockpit y escríbelo de nuevo.',
    'Code erroné. Vérifie le code dans Menu → Cockpit et saisis-le à nouveau.'],
  outOfDate: ['This code is out of date: Kandrel was restarted or made a new code. Type the code it shows now.',
    'Dieser Code gilt nicht mehr: Kandrel wurde neu gestartet oder hat einen neuen Code. Gib den Code ein, den es jetzt zeigt.',
    'Este código ya no es válido: Kandrel se reinició o creó un código nuevo. Escribe el código que muestra ahora.',
    'Ce code n’est plus valable : Kandrel a redémarré ou créé un nouveau code. Saisis le code qu’il affiche maintenant.'],
  tooMany: ['Too many wrong codes from this device. Wait a minute, then type the code again.',
    'Zu viele falsche Codes von diesem Gerät. Warte eine Minute und gib den Code dann erneut ein.',
    'Demasiados códigos incorrectos desde este dispositivo. Espera un minuto y vuelve a escribir el código.',
    'Trop de codes erronés depuis cet appareil. Attends une minute, puis saisis à nouveau le code.'],
  paused: ['Pairing is paused after too many wrong codes. Make a new code in Kandrel (Menu → Cockpit) and type it here.',
    'Koppeln ist nach zu vielen falschen Codes angehalten. Erzeuge in Kandrel (Menü → Cockpit) einen neuen Code und gib ihn hier ein.',
    'La vinculación está en pausa tras demasiados códigos incorrectos. Crea un código nuevo en Kandrel (Menú → Cockpit) y escríbelo aquí.',
    'L’association est suspendue après trop de codes erronés. Crée un nouveau code dans Kandrel (Menu → Cockpit) et saisis-le ici.'],
  askDriver: ['Ask the driver', 'Fahrer fragen', 'Preguntar al conductor', 'Demander au conducteur'],
  asking: ['Kandrel asks the driver to allow this device. Wait here…',
    'Kandrel fragt den Fahrer, ob dieses Gerät koppeln darf. Warte hier…',
    'Kandrel pregunta al conductor si permite este dispositivo. Espera aquí…',
    'Kandrel demande au conducteur d’autoriser cet appareil. Patiente ici…'],
  driverRefused: ['The driver refused this device.', 'Der Fahrer hat dieses Gerät abgelehnt.',
    'El conductor rechazó este dispositivo.', 'Le conducteur a refusé cet appareil.'],
  driverBusy: ['Too many devices are asking the driver. Try again in a minute.',
    'Zu viele Geräte fragen den Fahrer. Versuche es in einer Minute erneut.',
    'Demasiados dispositivos preguntan al conductor. Inténtalo de nuevo en un minuto.',
    'Trop d’appareils interrogent le conducteur. Réessaie dans une minute.'],
  pairingOpen: ['Pairing is open again: type the code that Kandrel shows.',
    'Koppeln ist wieder möglich: Gib den Code ein, den Kandrel zeigt.',
    'La vinculación está abierta de nuevo: escribe el código que muestra Kandrel.',
    'L’association est de nouveau possible : saisis le code affiché par Kandrel.'],
  restarted: ['Kandrel was restarted, so this device must pair again with the new code.',
    'Kandrel wurde neu gestartet: Dieses Gerät muss mit dem neuen Code neu gekoppelt werden.',
    'Kandrel se reinició: este dispositivo debe vincularse de nuevo con el código nuevo.',
    'Kandrel a redémarré : cet appareil doit être associé à nouveau avec le nouveau code.'],
  forgotten: ['Kandrel forgot the paired devices: pair this device again.',
    'Kandrel hat die gekoppelten Geräte vergessen: Koppel dieses Gerät neu.',
    'Kandrel olvidó los dispositivos vinculados: vincula este dispositivo de nuevo.',
    'Kandrel a oublié les appareils associés : associe cet appareil à nouveau.'],
  clock: ['Time', 'Uhrzeit', 'Hora', 'Heure'],
  delay: ['Delay', 'Verspätung', 'Retraso', 'Retard'],
  stopRequest: ['Stop request', 'Haltewunsch', 'Solicitud de parada', 'Demande d’arrêt'],
  nextStop: ['Next stop', 'Nächste Haltestelle', 'Próxima parada', 'Prochain arrêt'],
  terminus: ['Terminus', 'Ziel', 'Destino', 'Terminus'],
  passengers: ['Passengers', 'Fahrgäste', 'Pasajeros', 'Passagers'],
  inside: ['Inside', 'Innen', 'Interior', 'Intérieur'],
  outside: ['Outside', 'Außen', 'Exterior', 'Extérieur'],
  cash: ['Cash', 'Kasse', 'Caja', 'Caisse'],
  tickets: ['Tickets', 'Fahr\u00ADkarten', 'Billetes', 'Billets'],
  ibis: ['IBIS', 'IBIS', 'IBIS', 'IBIS'],
  doors: ['Doors', 'Türen', 'Puertas', 'Portes'],
  codes: ['Codes', 'Codes', 'Códigos', 'Codes'],
  takeMoney: ['Take money', 'Geld nehmen', 'Coger dinero', 'Prendre l’argent'],
  giveChange: ['Give change', 'Wechselgeld geben', 'Dar cambio', 'Rendre la monnaie'],
  ticket: ['Ticket %1', 'Fahrkarte %1', 'Billete %1', 'Billet %1'],
  childShort: ['Child, short trip', 'Kind, Kurz\u00ADstrecke', 'Niño, trayecto corto', 'Enfant, trajet court'],
  childNormal: ['Child, normal trip', 'Kind, normale Fahrt', 'Niño, trayecto normal', 'Enfant, trajet normal'],
  enter: ['Enter', 'Eingabe', 'Entrar', 'Valider'],
  cancel: ['Cancel', 'Abbrechen', 'Cancelar', 'Annuler'],
  giveTicket: ['Give ticket', 'Fahrkarte geben', 'Dar billete', 'Donner le billet'],
  line: ['Line', 'Linie', 'Línea', 'Ligne'],
  destination: ['Desti\u00ADnation', 'Ziel', 'Destino', 'Desti\u00ADnation'],
  route: ['Route', 'Route', 'Ruta', 'Itiné\u00ADraire'],
  clear: ['Clear', 'Löschen', 'Borrar', 'Effacer'],
  advance: ['Advance', 'Fort\u00ADschal\u00ADtung', 'Avanzar', 'Avancer'],
  back: ['◀ Back', '◀ Zurück', '◀ Atrás', '◀ Retour'],
  forward: ['Forward ▶', 'Vor ▶', 'Adelante ▶', 'Suivant ▶'],
  door: ['Door %1', 'Tür %1', 'Puerta %1', 'Porte %1'],
  search: ['Search', 'Suchen', 'Buscar', 'Rechercher'],
  destinations: ['Destination codes', 'Zielcodes', 'Códigos de destino', 'Codes de destination'],
  trips: ['Trips', 'Fahrten', 'Viajes', 'Trajets'],
  noDataYet: ['No data from the simulator yet', 'Noch keine Daten vom Simulator',
    'Aún no hay datos del simulador', 'Pas encore de données du simulateur'],
  noDataSince: ['No data from the simulator since %1 (simulator time)',
    'Keine Daten vom Simulator seit %1 (Simulatorzeit)',
    'Sin datos del simulador desde las %1 (hora del simulador)',
    'Pas de données du simulateur depuis %1 (heure du simulateur)'],
  tour: ['Tour', 'Tour', 'Servicio', 'Service'],
  tourDelays: ['Delay at the stops (min)', 'Abweichung an den Haltestellen (min)',
    'Retraso en las paradas (min)', 'Retard aux arrêts (min)'],
  tourNothing: ['No stop reached yet in this job.', 'In diesem Auftrag noch keine Haltestelle erreicht.',
    'Aún no se ha llegado a ninguna parada en este trabajo.', 'Aucun arrêt atteint pour l’instant dans cette mission.'],
  lastReport: ['Open the last tour report', 'Letzten Tourbericht öffnen', 'Abrir el último informe',
    'Ouvrir le dernier rapport de service'],
  logbook: ['All drives (logbook)', 'Alle Fahrten (Fahrtenbuch)', 'Todos los viajes (libro de ruta)',
    'Tous les trajets (carnet de bord)'],
  sent: ['Sent: %1', 'Gesendet: %1', 'Enviado: %1', 'Envoyé : %1'],
  notSent: ['Not sent: %1', 'Nicht gesendet: %1', 'No enviado: %1', 'Non envoyé : %1'],
};
// The job file's language codes; anything else is English, as in the overlay.
const languageOfJob = { deu: 'de', esp: 'es', fra: 'fr' };

// The tabs in their order: a caption's text key, then either the keys of a pad (its columns, and
// per key the command, a text key or a label of its own, the columns it spans and the text's %1)
// or the id of a panel the page holds.
const key = (command, label = command, span = 1, argument = '') => ({ command, label, span, argument });
const tabs = [
  { id: 'cashTab', caption: 'cash', columns: 3, keys: [
    ...['0.05', '0.10', '0.15', '0.30', '0.50', '1.00', '1.50', '2.00', '4.00', '5.00', '8.00',
      '15.00'].map((amount) => key(amount)),
    key('geldNehmen', 'takeMoney', 3), key('changeGive', 'giveChange', 3)] },
  { id: 'ticketsTab', caption: 'tickets', columns: 3, keys: [
    key('ticket1', 'ticket', 1, '1'), key('ticket2', 'ticket', 1, '2'), key('ticket3', 'ticket', 1, '3'),
    key('kurzStreckeKind', 'childShort'), key('normaleFahrtKind', 'childNormal'),
    key('ticketEnter', 'enter'), key('ticketCancel', 'cancel'), key('ticketGive', 'giveTicket', 2)] },
  { id: 'ibisTab', caption: 'ibis', columns: 4, keys: [
    key('1'), key('2'), key('3'), key('linie', 'line'),
    key('4'), key('5'), key('6'), key('ziel', 'destination'),
    key('7'), key('8'), key('9'), key('route', 'route'),
    key('loeschen', 'clear'), key('0'), key('eingabe', 'enter'), key('fortschaltung', 'advance'),
    key('rueck', 'back', 2), key('vor', 'forward', 2)] },
  { id: 'doorsTab', caption: 'doors', columns: 2,
    keys: [0, 1, 2, 3].map((door) => key('openTuer' + door, 'door', 1, String(door + 1))) },
  { id: 'codesTab', caption: 'codes' },
  { id: 'tourTab', caption: 'tour' },
];

const page = {
  language: 'en',
  values: {},
  socket: null,
  away: false,
  crowded: null,  // why the live values stop though Kandrel is there: 'gaveWay' or 'noLivePlace'
  retryDelayMs: 1000,
  commandTimer: 0,
  codes: { destinations: [], trips: [] },
};
const $ = (id) => document.getElementById(id);

function text(name, argument = '') {
  const entry = texts[name];
  if (!entry) return name;
  return (entry[languages.indexOf(page.language)] || entry[0]).replace('%1', argument);
}

// Gives the element a text of the table, kept in the page's language, or a label of its own.
function label(element, name, argument = '') {
  if (!texts[name]) {
    element.textContent = name;
    return;
  }
  element.dataset.text = name;
  element.dataset.argument = argument;
  element.textContent = text(name, argument);
}

function applyTexts() {
  document.documentElement.lang = page.language;
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = text(element.dataset.text, element.dataset.argument);
  }
  for (const element of document.querySelectorAll('[data-placeholder]')) {
    element.placeholder = text(element.dataset.placeholder);
  }
  showNotice();
}

// The job's language once Kandrel named it (the QR address carries it, a paired page asks),
// otherwise the browser's, otherwise English.
function browserLanguage() {
  for (const tag of navigator.languages || [navigator.language || '']) {
    const language = tag.slice(0, 2).toLowerCase();
    if (languages.includes(language)) return language;
  }
  return 'en';
}

function useJobLanguage(code) {
  localStorage.setItem('kandrelJobLanguage', code);
  const language = languageOfJob[code] || 'en';
  if (language === page.language) return;
  page.language = language;
  applyTexts();
}

function setLinkState(name, away) {
  label($('linkState'), name);
  $('linkState').classList.toggle('away', away);
}

function showView(paired) {
  $('pairingView').hidden = paired;
  $('cockpitView').hidden = !paired;
}

// --- tabs ------------------------------------------------------------------------------------

function buildPad(tab) {
  const pad = document.createElement('div');
  pad.id = tab.id;
  pad.className = 'tab pad';
  pad.style.setProperty('--columns', tab.columns);
  for (const key of tab.keys) {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.command = key.command;
    if (key.span > 1) button.style.gridColumn = 'span ' + key.span;
    label(button, key.label, key.argument);
    pad.appendChild(button);
  }
  $('tabPanels').appendChild(pad);
}

function showTab(id) {
  for (const tab of tabs) {
    $(tab.id).hidden = tab.id !== id;
    document.querySelector(`[data-tab="${tab.id}"]`).classList.toggle('active', tab.id === id);
  }
  showCommandResult('', false);
  if (id === 'tourTab') loadTour();
}

function buildTabs() {
  for (const tab of tabs) {
    if (tab.keys) buildPad(tab);
    const button = document.createElement('button');
    button.type = 'button';
    button.setAttribute('role', 'tab');
    button.dataset.tab = tab.id;
    label(button, tab.caption);
    button.addEventListener('click', () => showTab(tab.id));
    $('tabs').appendChild(button);
  }
  showTab(tabs[0].id);
}

// --- pairing ---------------------------------------------------------------------------------

// The pairing form, with what happened when there is something to say.
function showPairing(reason) {
  showView(false);
  setLinkState('notPaired', false);
  const message = $('pairingMessage');
  message.hidden = !reason;
  if (reason) label(message, reason);
  // Only while pairing is paused may a browser ask the driver instead.
  $('askButton').hidden = reason !== 'paused';
  $('codeInput').focus();
}

const refusals = { 429: 'tooMany', 503: 'paused' };

async function pair(code, fromLink) {
  let answer;
  try {
    answer = await pairing.fetch('/pair', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ code }),
    });
    if (answer.ok) pairing.keep((await answer.json()).token);
  } catch {
    return lostKandrel();
  }
  if (answer.ok) return start();
  showPairing(refusals[answer.status] || (fromLink ? 'outOfDate' : 'wrongCode'));
}

$('pairingForm').addEventListener('submit', (event) => {
  event.preventDefault();
  pair($('codeInput').value.trim(), false);
});

// "Ask the driver": the request's id comes back, and the page asks with it every two seconds
// until the driver decides. Allowed, the answer carries the pairing's token.
const askAnswers = { 403: 'driverRefused', 404: 'paused', 409: 'pairingOpen', 503: 'driverBusy' };
const askPollMs = 2000;

async function askDriver(id) {
  let answer;
  let body;
  try {
    answer = await pairing.fetch(id ? '/ask?id=' + encodeURIComponent(id) : '/ask', {
      method: id ? 'GET' : 'POST',
    });
    body = await answer.json();
  } catch {
    return lostKandrel();
  }
  // 202: the driver has not decided yet.
  if (answer.status === 200) {
    pairing.keep(body.token);
    return start();
  }
  if (answer.status !== 202) return showPairing(askAnswers[answer.status] || 'paused');
  if (!id) showPairing('asking');
  setTimeout(() => askDriver(id || body.ask), askPollMs);
}

$('askButton').addEventListener('click', () => askDriver(null));

// Why a browser that asks is not paired: a page paired in an earlier run of Kandrel was
// forgotten by the restart, one paired in this run by "Forget paired devices".
function unpairedReason(run) {
  const pairedRun = localStorage.getItem('kandrelRun');
  if (!pairedRun) return null;
  return pairedRun === run ? 'forgotten' : 'restarted';
}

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

function retryLater() {
  setTimeout(start, page.retryDelayMs);
  page.retryDelayMs = Math.min(page.retryDelayMs * 2, 5000);
}

function lostKandrel() {
  setAway(true);
  retryLater();
}

// A refused live socket while Kandrel answers: every live place is taken.
async function explainRefusal() {
  try {
    const answer = await pairing.fetch('/session');
    if (answer.ok) {
      setCrowded('noLivePlace');
      return retryLater();
    }
  } catch {
    // Kandrel is gone after all.
  }
  lostKandrel();
}

// The close code of a page that gave way to a newer page of this device.
const gaveWayCloseCode = 4000;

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
    page.retryDelayMs = 1000;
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

// --- commands --------------------------------------------------------------------------------

function commandLabel(command) {
  const button = command && document.querySelector(`[data-command="${CSS.escape(command)}"]`);
  return button ? button.textContent.replaceAll('\u00AD', '') : '';
}

// A confirmation stays briefly; an error until the next command or tab.
function showCommandResult(message, isError) {
  const line = $('commandMessage');
  line.textContent = message;
  line.classList.toggle('error', isError);
  clearTimeout(page.commandTimer);
  if (message && !isError) page.commandTimer = setTimeout(() => showCommandResult('', false), 2500);
}

document.addEventListener('click', (event) => {
  const button = event.target.closest('[data-command]');
  if (!button) return;
  if (!page.socket || page.socket.readyState !== WebSocket.OPEN) {
    showCommandResult(text('notSent', commandLabel(button.dataset.command)), true);
    return;
  }
  page.socket.send(JSON.stringify({ command: button.dataset.command }));
  button.classList.add('sent');
  setTimeout(() => button.classList.remove('sent'), 250);
});

// --- Hof codes -------------------------------------------------------------------------------

async function loadCodes() {
  try {
    const answer = await pairing.fetch('/codes');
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

// --- tour: the running job's delay at each stop, and the last report ------------------------

const tourRefreshMs = 10000;

async function loadTour() {
  try {
    const answer = await pairing.fetch('/tour');
    if (answer.ok) showTour(await answer.json());
  } catch {
    // the next refresh tries again
  }
}

function svgElement(name, attributes) {
  const element = document.createElementNS('http://www.w3.org/2000/svg', name);
  for (const [attribute, value] of Object.entries(attributes)) element.setAttribute(attribute, value);
  return element;
}

// The delays as a line over the stops, with the band of ±1 minute.
function drawTourChart(stops) {
  const chart = $('tourChart');
  const width = 320;
  const height = 140;
  const delays = stops.map((stop) => stop.delay).filter((delay) => delay !== null);
  const top = Math.max(3, ...delays.map((delay) => delay + 0.5));
  const bottom = Math.min(-3, ...delays.map((delay) => delay - 0.5));
  const y = (delay) => ((top - delay) / (top - bottom)) * height;
  const x = (index) => (stops.length < 2 ? width / 2 : (index / (stops.length - 1)) * (width - 16) + 8);
  const parts = [
    svgElement('rect', { class: 'band', x: 0, width, y: y(1), height: y(-1) - y(1) }),
    svgElement('line', { class: 'zero', x1: 0, x2: width, y1: y(0), y2: y(0) }),
  ];
  const points = stops.flatMap((stop, index) => (stop.delay === null ? [] : [[x(index), y(stop.delay)]]));
  parts.push(svgElement('polyline', { class: 'trace', points: points.map((p) => p.join(',')).join(' ') }));
  for (const [px, py] of points) parts.push(svgElement('circle', { class: 'dot', cx: px, cy: py, r: 4 }));
  chart.replaceChildren(...parts);
}

function showTour(tour) {
  const stops = tour.stops || [];
  $('tourEmpty').hidden = stops.length > 0;
  $('tourChartBox').hidden = stops.length === 0;
  drawTourChart(stops);
  const comma = page.language !== 'en';
  const delayText = (delay) => {
    if (delay === null) return '–';
    const shown = (delay > 0 ? '+' : '') + delay.toFixed(1);
    return comma ? shown.replace('.', ',') : shown;
  };
  fillTable($('tourStops'), stops.map((stop) => [stop.clock.slice(0, 5), stop.stop, delayText(stop.delay)]));
  // A link carries no token: the pages are under an address of this browser's own for a while.
  $('tourReport').href = tour.pages + 'report';
  $('tourLogbook').href = tour.pages + 'index.html';
  $('tourReport').hidden = !tour.lastReport;
  $('tourLogbook').hidden = !tour.lastReport;
}
setInterval(() => {
  if (!$('tourTab').hidden) loadTour();
}, tourRefreshMs);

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
  if (page.crowded === 'gaveWay') start();
}, { passive: true });
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'visible' && awake.lock && awake.lock.released) keepAwake();
});

// --- start -----------------------------------------------------------------------------------

// The QR address carries the pairing code and the job's language after '#': scanning it pairs at
// once (a page already paired keeps its pairing), and the code leaves the address bar before
// anyone sees it. A QR address opened in the tab that shows the page already changes only what
// follows '#': the page follows it all the same.
function takeLink() {
  const link = new URLSearchParams(location.hash.slice(1));
  if (link.has('code')) history.replaceState(null, '', location.pathname + location.search);
  if (link.get('lang')) localStorage.setItem('kandrelJobLanguage', link.get('lang'));
  const jobLanguage = localStorage.getItem('kandrelJobLanguage');
  page.language = jobLanguage ? languageOfJob[jobLanguage] || 'en' : browserLanguage();
  applyTexts();
  return link.get('code');
}

async function followLink() {
  const code = takeLink();
  if (code) {
    const session = await pairing.fetch('/session').catch(() => null);
    if (!session || !session.ok) return pair(code, true);
  }
  return start();
}

window.addEventListener('hashchange', followLink);
buildTabs();
followLink();
