// The cockpit's tabs: the pads of keys that send the driver's commands, and the Hof codes.
'use strict';


// The tabs in their order: a caption's text key, the columns of a pad, whose keys come from the
// command table (commands.js: per key the command, its pad, a text key or a label of its own, the
// columns it spans and the text's %1), or else the id of a panel the page holds.
const padOf = (pad) => commandKeys.filter((key) => key.pad === pad);
const tabs = [
  { id: 'cashTab', caption: 'cash', columns: 3, keys: padOf('cash') },
  { id: 'ticketsTab', caption: 'tickets', columns: 3, keys: padOf('tickets') },
  { id: 'ibisTab', caption: 'ibis', columns: 4, keys: padOf('ibis') },
  { id: 'doorsTab', caption: 'doors', columns: 2, keys: padOf('doors') },
  { id: 'codesTab', caption: 'codes' },
  { id: 'tourTab', caption: 'tour' },
];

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

