// The stream overlay: the bus's values for a broadcast, kept live over a read-only WebSocket.
// The page's address chose what it shows and how; Kandrel wrote that into the body's class and
// data. The page sends nothing but the socket's opening.
'use strict';

// The values the address may name, each with the caption of texts.js it shows over it.
const captionOf = {
  line: 'lineTour', next: 'nextStop', terminus: 'terminus', delay: 'delay', speed: 'speed',
  clock: 'clock', stop: 'stopRequest',
};
const valueNames = Object.keys(captionOf);
// The values that take the box's whole width.
const wideValues = ['line', 'next', 'terminus'];

const overlay = { values: {}, away: true, notice: '' };
const reconnect = new Reconnect(() => connect());

// One element per shown value, in the address's order: a caption over the value.
function buildItems() {
  const shown = (document.body.dataset.show || valueNames.join(' ')).split(' ');
  for (const name of shown) {
    const item = document.createElement('div');
    item.className = 'item' + (wideValues.includes(name) ? ' wide' : '');
    const caption = document.createElement('span');
    caption.className = 'label';
    caption.dataset.text = captionOf[name];
    const value = document.createElement('span');
    value.className = 'value';
    value.id = name;
    if (name === 'stop') {
      const lamp = document.createElement('span');
      lamp.className = 'lamp';
      lamp.id = 'stopLamp';
      value.classList.add('lampRow');
      value.appendChild(lamp);
    }
    item.append(caption, value);
    $('overlay').appendChild(item);
  }
  if (document.body.dataset.scale) {
    document.documentElement.style.setProperty('--scale', document.body.dataset.scale);
  }
}

function applyTexts() {
  document.documentElement.lang = pageText.language;
  for (const element of document.querySelectorAll('[data-text]')) element.textContent = text(element.dataset.text);
  showValues();
}

function number(value) {
  const parsed = Number.parseFloat(String(value).replace(',', '.'));
  return Number.isFinite(parsed) ? parsed : null;
}

// Within a minute early or late green, within three amber, beyond that red.
function delayBand(minutes) {
  const size = Math.abs(minutes);
  return size <= 1 ? 'green' : size <= 3 ? 'amber' : 'red';
}

function show(name, content) {
  const element = $(name);
  if (element) element.textContent = content;
}

function showValues() {
  const values = overlay.values;
  const line = [values.line, values.tour].filter((part) => part).join(' / ');
  show('line', line || '–');
  show('next', values.nextStop || '–');
  show('terminus', values.terminus || '–');
  show('clock', values.clock || '–');
  const speed = number(values.speed);
  show('speed', speed === null ? '–' : Math.round(speed) + ' km/h');
  const delay = number(values.delay);
  show('delay', delay === null ? '–' : values.delay.trim() + ' min');
  if ($('delay')) {
    $('delay').classList.remove('green', 'amber', 'red');
    if (delay !== null) $('delay').classList.add(delayBand(delay));
  }
  if ($('stopLamp')) $('stopLamp').classList.toggle('on', values.stopRequest === 'true');
  // Values that are not live fade rather than pass for new ones.
  $('overlay').classList.toggle('faded', overlay.away || values.stale !== 'false');
  $('notice').hidden = !overlay.notice;
  if (overlay.notice) $('notice').textContent = text(overlay.notice, location.host);
}

function useJobLanguage(code) {
  const language = languageOfJobCode(code);
  if (language === pageText.language) return;
  pageText.language = language;
  applyTexts();
}

// A refused socket from a device on the network means it is not paired; from this computer the
// overlay needs no pairing, so there Kandrel is simply away (or every place taken).
const onThisComputer = /^(127\.|localhost$|\[::1\]$)/.test(location.hostname);

async function learnWhyRefused() {
  if (onThisComputer) return;
  try {
    const answer = await pairing.fetch('/session');
    overlay.notice = answer.status === 401 ? 'overlayNotPaired' : '';
  } catch {
    overlay.notice = '';
  }
}

function connect() {
  const socket = pairing.socket('/overlay/live');
  let opened = false;
  socket.onopen = () => {
    opened = true;
    reconnect.reset();
    overlay.away = false;
    overlay.notice = '';
    showValues();
  };
  socket.onmessage = (event) => {
    const message = JSON.parse(event.data);
    if (!message.values) return;
    Object.assign(overlay.values, message.values);
    if ('language' in message.values) useJobLanguage(message.values.language);
    showValues();
  };
  socket.onclose = async (event) => {
    overlay.away = true;
    if (event.code === gaveWayCloseCode) {
      overlay.notice = 'overlayGaveWay';
      return showValues();
    }
    if (!opened) await learnWhyRefused();
    showValues();
    reconnect.later();
  };
}

buildItems();
applyTexts();
connect();
