// The game's settings file kept across reloads: its text, exactly as the game wrote it, in
// localStorage. The game replaces the file whole on every write; the page copies it after each
// frame in which it changed. One setItem is atomic, so a reload at any moment finds the old
// or the new text, never part of one.
const kKey = 'orvelle.settings.json';

export class SettingsStore {
  constructor(fs, file, storage = window.localStorage) {
    this.fs = fs;
    this.file = file;
    this.storage = storage;
    this.last = null;
  }

  // Puts the stored text back in the writable folder before the game launches.
  restore() {
    let text = null;
    try {
      text = this.storage.getItem(kKey);
    } catch (error) {
      console.warn('settings: the browser keeps nothing for this page:', error.message);
    }
    if (text !== null) {
      this.fs.writeFile(this.file, text);
    }
    this.last = text;
  }

  // Copies the file when the game changed it.
  persist() {
    let text;
    try {
      text = this.fs.readFile(this.file, { encoding: 'utf8' });
    } catch {
      return;  // not written yet
    }
    if (text === this.last) {
      return;
    }
    try {
      this.storage.setItem(kKey, text);
      this.last = text;
    } catch (error) {
      console.warn('settings: cannot be kept:', error.message);
    }
  }
}
