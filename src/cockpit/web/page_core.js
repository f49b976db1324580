// What the cockpit page and the stream overlay share: the text lookup, the job's language, the
// close code of a page that gave way and the rule for reconnecting. The texts and their languages
// come before it, in texts.js (made from Kandrel's one table of texts, src/i18n/texts.json).
'use strict';

const $ = (id) => document.getElementById(id);

// The language the page shows.
const pageText = { language: 'en' };

// A text of the table in the page's language (English where it lacks one); %1 takes the argument.
function text(name, argument = '') {
  const entry = texts[name];
  if (!entry) return name;
  return (entry[languages.indexOf(pageText.language)] || entry[0]).replace('%1', argument);
}

// The job file's language codes; anything else is English.
const languageOfJob = { deu: 'de', esp: 'es', fra: 'fr' };
const languageOfJobCode = (code) => languageOfJob[code] || 'en';

// Kandrel ends a page's socket with this code when a newer page took its place
// (kGaveWayCloseCode in src/cockpit/live_socket.h); that page stays away until the driver asks
// for it again, or the two would take each other's place without end.
const gaveWayCloseCode = 4000;

// Tries again after a second, doubling the wait up to five while Kandrel stays away; a socket that
// opened starts the count again.
class Reconnect {
  constructor(attempt) {
    this.attempt = attempt;
    this.delayMs = 1000;
  }

  later() {
    setTimeout(this.attempt, this.delayMs);
    this.delayMs = Math.min(this.delayMs * 2, 5000);
  }

  reset() {
    this.delayMs = 1000;
  }
}
