// The cockpit's pairing: by the code Kandrel shows, or by asking the driver while it is paused.
'use strict';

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

