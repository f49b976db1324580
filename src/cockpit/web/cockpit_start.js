// Starts the cockpit page, from the address it was opened with; loaded after its other parts.
'use strict';

// The QR address carries the pairing code and the job's language after '#': scanning it pairs at
// once (a page already paired keeps its pairing), and the code leaves the address bar before
// anyone sees it. A QR address opened in the tab that shows the page already changes only what
// follows '#': the page follows it all the same.
function takeLink() {
  const link = new URLSearchParams(location.hash.slice(1));
  if (link.has('code')) history.replaceState(null, '', location.pathname + location.search);
  if (link.get('lang')) localStorage.setItem('kandrelJobLanguage', link.get('lang'));
  const jobLanguage = localStorage.getItem('kandrelJobLanguage');
  pageText.language = jobLanguage ? languageOfJobCode(jobLanguage) : browserLanguage();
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
