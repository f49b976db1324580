// The cockpit page: pairs with a code, then keeps a WebSocket to Kandrel that brings the live
// values and carries the driver's commands. Works offline; nothing is loaded from elsewhere.
// This file holds the page's texts and state; its parts by concern follow it in index.html
// (cockpit_pads, _pairing, _live, _tour, _awake), and cockpit_start.js starts the page.
'use strict';

// Every text of the page in its languages, in the order of page_core.js's languages. A soft
// hyphen (\u00AD) lets a long word break on a narrow key; %1 is filled in by text().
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
pageText.table = texts;

const page = {
  values: {},
  socket: null,
  away: false,
  crowded: null,  // why the live values stop though Kandrel is there: 'gaveWay' or 'noLivePlace'
  commandTimer: 0,
  codes: { destinations: [], trips: [] },
};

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
  document.documentElement.lang = pageText.language;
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
  const language = languageOfJobCode(code);
  if (language === pageText.language) return;
  pageText.language = language;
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

