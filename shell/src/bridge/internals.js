(() => {
  if (window.__desktopShell) return;
  const callbacks = new Map();
  let nextCallback = 1;

  function callback(fn, once = false) {
    const id = nextCallback++;
    callbacks.set(id, (payload) => {
      if (once) callbacks.delete(id);
      fn(payload);
    });
    return id;
  }

  function uncallback(id) {
    callbacks.delete(id);
  }

  function isBytes(value) {
    return value instanceof ArrayBuffer || ArrayBuffer.isView(value);
  }

  async function invoke(cmd, args = {}, options = {}) {
    const raw = isBytes(args);
    const response = await fetch('ipc://localhost/' + encodeURIComponent(cmd), {
      method: 'POST',
      headers: { 'Content-Type': raw ? 'application/octet-stream' : 'application/json', ...(options.headers || {}) },
      body: raw ? args : JSON.stringify(args ?? {}),
    });
    if (!response.ok) throw await response.text();
    const type = response.headers.get('Content-Type') || '';
    return type.startsWith('application/json') ? response.json() : response.arrayBuffer();
  }

  // A press on an element marked data-drag-region moves the window once the
  // pointer has travelled a few pixels, so that a double click still arrives
  // and toggles maximisation.
  let pressed = null;
  document.addEventListener('mousedown', (e) => {
    if (e.button !== 0 || !(e.target instanceof Element) || !e.target.hasAttribute('data-drag-region')) return;
    if (e.detail === 2) {
      pressed = null;
      invoke('plugin:window|internal_toggle_maximize', {}).catch(() => {});
    } else {
      pressed = { x: e.screenX, y: e.screenY };
    }
  });
  document.addEventListener('mousemove', (e) => {
    if (!pressed || Math.hypot(e.screenX - pressed.x, e.screenY - pressed.y) <= 3) return;
    pressed = null;
    invoke('plugin:window|start_dragging', {}).catch(() => {});
  });
  document.addEventListener('mouseup', () => {
    pressed = null;
  });

  Object.defineProperty(window, '__desktopShell', {
    value: Object.freeze({
      invoke,
      callback,
      uncallback,
      label: __WINDOW_LABEL__,
      __dispatch(id, payload) {
        const fn = callbacks.get(id);
        if (fn) fn(payload);
      },
    }),
  });
})();
