// The pairing's token, for the cockpit page and the stream overlay. It stays with this page's own
// origin (its port included): kept in the page's storage and sent by the page itself, never as a
// cookie, which a browser would hand to every port of this computer.
'use strict';

const pairing = {
  token: () => localStorage.getItem('kandrelToken') || '',
  keep: (token) => localStorage.setItem('kandrelToken', token),

  // fetch() with the token, never cached.
  fetch(path, options = {}) {
    const headers = { ...options.headers };
    const token = pairing.token();
    if (token) headers.Authorization = 'Bearer ' + token;
    return fetch(path, { ...options, headers, cache: 'no-store' });
  },

  // A WebSocket cannot carry a header of the page's own: the token goes in its protocol list.
  socket(path) {
    const token = pairing.token();
    const protocols = token ? ['kandrel', 'kandrel.token.' + token] : ['kandrel'];
    const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
    return new WebSocket(scheme + location.host + path, protocols);
  },
};
