// The cockpit's screen: full screen, day and night, and kept awake.
'use strict';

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
}, { passive: true });
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'visible' && awake.lock && awake.lock.released) keepAwake();
});

