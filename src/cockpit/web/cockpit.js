// The cockpit page: pairs with a code, then keeps a WebSocket to Kandrel that brings the live
// values and carries the driver's commands. Works offline; nothing is loaded from elsewhere.
// This file holds the page's state (its texts come from texts.js); its parts by concern follow
// it in index.html (cockpit_pads, _pairing, _live, _tour, _awake); cockpit_start.js starts it.
'use strict';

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

