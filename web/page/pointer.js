// Touch, pen and mouse as the game's one finger: the first pointer down is the finger, any
// other is ignored until it lifts; a finger leaving the canvas is cancelled. Moves are gathered
// to the last one a frame, as a phone reports them.
export class Finger {
  // `game` has press(x, y), drag(x, y), release() and cancel() in picture pixels;
  // `place(event, clamp)` gives the picture pixel under an event, or null in the bars.
  constructor(canvas, game, place) {
    this.canvas = canvas;
    this.game = game;
    this.place = place;
    this.id = null;
    this.pendingMove = null;
    canvas.addEventListener('pointerdown', (e) => this.down(e));
    canvas.addEventListener('pointermove', (e) => this.move(e));
    canvas.addEventListener('pointerup', (e) => this.up(e));
    canvas.addEventListener('pointercancel', (e) => this.lost(e));
    canvas.addEventListener('pointerleave', (e) => this.lost(e));
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  down(event) {
    event.preventDefault();
    if (this.id !== null || (event.pointerType === 'mouse' && event.button !== 0)) {
      return;
    }
    const point = this.place(event, false);
    if (!point) {
      return;
    }
    this.id = event.pointerId;
    this.pendingMove = null;
    this.game.press(point.x, point.y);
  }

  move(event) {
    if (event.pointerId !== this.id) {
      return;
    }
    // A touch keeps sending to the canvas after it leaves: out of it, the finger is gone.
    const edge = this.canvas.getBoundingClientRect();
    const outside = event.clientX < edge.left || event.clientY < edge.top ||
      event.clientX >= edge.right || event.clientY >= edge.bottom;
    if (outside) {
      this.lost(event);
      return;
    }
    this.pendingMove = this.place(event, true);
  }

  up(event) {
    if (event.pointerId !== this.id) {
      return;
    }
    this.flush();
    this.id = null;
    this.game.release();
  }

  lost(event) {
    if (event.pointerId !== this.id) {
      return;
    }
    this.pendingMove = null;
    this.id = null;
    this.game.cancel();
  }

  // Called once a frame, before the game's frame.
  flush() {
    if (this.pendingMove) {
      this.game.drag(this.pendingMove.x, this.pendingMove.y);
      this.pendingMove = null;
    }
  }
}
