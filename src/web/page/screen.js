'use strict';
// The game's 25 rows in the page: one element a row, one span a run of cells of the same
// colours, so that the browser can read and copy the text. Only the rows the game redraws
// are touched.
class PageScreen {
  static ROWS = 25;
  static COLUMNS = 80;
  static WIDTH = 720;
  static HEIGHT = 400;

  constructor(element) {
    this.element = element;
    this.rows = [];
    for (let row = 0; row < PageScreen.ROWS; ++row) {
      const line = document.createElement('div');
      this.element.appendChild(line);
      this.rows.push(line);
    }
    this.frames = 0;
    this.fit();
    window.addEventListener('resize', () => this.fit());
  }

  // The largest whole-number scale at which the screen fits the stage; at least 1.
  fit() {
    const stage = this.element.parentElement;
    const scale = Math.max(1, Math.floor(Math.min(stage.clientWidth / PageScreen.WIDTH,
                                                  stage.clientHeight / PageScreen.HEIGHT)));
    this.element.style.setProperty('--scale', String(scale));
  }

  // cells: 80 packed cells, the glyph's code point in the low 16 bits, the foreground in the
  // next 4, the background in the 4 above.
  drawRow(row, cells) {
    const runs = [];
    let start = 0;
    for (let column = 1; column <= PageScreen.COLUMNS; ++column) {
      if (column < PageScreen.COLUMNS && (cells[column] >>> 16) === (cells[start] >>> 16)) continue;
      const span = document.createElement('span');
      span.className = `f${(cells[start] >>> 16) & 15} b${(cells[start] >>> 20) & 15}`;
      let text = '';
      for (let cell = start; cell < column; ++cell) text += String.fromCharCode(cells[cell] & 0xffff);
      span.textContent = text;
      runs.push(span);
      start = column;
    }
    this.rows[row - 1].replaceChildren(...runs);
    ++this.frames;
  }

  // For tests and tools: each row's text and each cell's colours.
  snapshot() {
    return this.rows.map(line => {
      let text = '';
      const colors = [];
      for (const span of line.children) {
        const [foreground, background] = span.className.split(' ').map(name => Number(name.slice(1)));
        for (const character of span.textContent) {
          text += character;
          colors.push([foreground, background]);
        }
      }
      return {text, colors};
    });
  }
}
