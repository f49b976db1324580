// The cockpit's Tour tab: the running job's delay at each stop, and the last report.
'use strict';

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
  const comma = pageText.language !== 'en';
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

