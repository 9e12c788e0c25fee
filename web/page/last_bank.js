// The last bank that the page without a bank opened, kept in this
// browser's IndexedDB with its name, so that the next visit offers it
// again until the learner forgets it. A bank's own page carries its bank
// and keeps none. Nothing leaves the browser.
(() => {
  'use strict';
  const { page, data } = Morivane;
  const lastBank = page.lastBank;
  const DATABASE = 'morivane';
  const STORE = 'banks';
  const KEY = 'last';
  const MAX_NAME_LENGTH = 1024;

  function request(made) {
    return new Promise((done, failed) => {
      made.onsuccess = () => done(made.result);
      made.onerror = () => failed(made.error);
    });
  }

  // The database, opened once; a browser with storage switched off
  // refuses it, and the page says so.
  function database() {
    if (!lastBank.opening) {
      lastBank.opening = new Promise((done, failed) => {
        const opened = indexedDB.open(DATABASE, 1);
        opened.onupgradeneeded = () => opened.result.createObjectStore(STORE);
        opened.onsuccess = () => done(opened.result);
        opened.onerror = () => failed(opened.error);
        opened.onblocked = () => failed(new Error('blocked'));
      }).then(opened => {
        lastBank.works = true;
        return opened;
      }, error => {
        lastBank.works = false;
        throw error;
      });
    }
    return lastBank.opening;
  }

  async function store(mode, work) {
    let opened;
    try {
      opened = await database();
    } catch (error) {
      return null;
    }
    try {
      return await request(work(opened.transaction(STORE, mode).objectStore(STORE)));
    } catch (error) {
      return null;  // full, or switched off since
    }
  }

  // What was kept, every value checked: anything else is no bank.
  function checked(kept) {
    if (!kept || typeof kept !== 'object') return null;
    const { name, bytes } = kept;
    if (typeof name !== 'string' || !name || name.length > MAX_NAME_LENGTH) return null;
    if (!(bytes instanceof ArrayBuffer) || bytes.byteLength === 0 || bytes.byteLength > data.bankLimit) return null;
    return { name, bytes: new Uint8Array(bytes) };
  }

  async function read() {
    return checked(await store('readonly', banks => banks.get(KEY)));
  }

  function keep(name, bytes) {
    const copy = bytes.slice().buffer;
    return store('readwrite', banks => banks.put({ name, bytes: copy }, KEY));
  }

  function forget() {
    return store('readwrite', banks => banks.delete(KEY));
  }

  Object.assign(Morivane.lastBank, { read, keep, forget, checked });
})();
