// Where the game's picture stands on the canvas: as large as fits with its aspect kept,
// centred, bars on the two other sides. All sizes in canvas (device) pixels.
export function letterbox(canvasWidth, canvasHeight, pictureWidth, pictureHeight) {
  const scale = Math.min(canvasWidth / pictureWidth, canvasHeight / pictureHeight);
  const width = Math.round(pictureWidth * scale);
  const height = Math.round(pictureHeight * scale);
  return {
    x: Math.floor((canvasWidth - width) / 2),
    y: Math.floor((canvasHeight - height) / 2),
    width,
    height,
    scale: width / pictureWidth,
  };
}

// The picture pixel under a canvas pixel, or null in the bars.
export function toPicture(box, x, y, clamp = false) {
  let px = (x - box.x) / box.scale;
  let py = (y - box.y) / box.scale;
  const width = box.width / box.scale;
  const height = box.height / box.scale;
  if (clamp) {
    px = Math.min(Math.max(px, 0), width - 0.01);
    py = Math.min(Math.max(py, 0), height - 0.01);
  } else if (px < 0 || py < 0 || px >= width || py >= height) {
    return null;
  }
  return { x: px, y: py };
}

// The screen the game plays on: `?screen=WxH`, else the largest of the design's shape (3:2)
// that the window holds at the device's pixel ratio, at most 1920x1280.
export function chooseScreen(search, innerWidth, innerHeight, ratio) {
  const asked = /^(\d+)x(\d+)$/.exec(search.get('screen') || '');
  if (asked) {
    return { width: Number(asked[1]), height: Number(asked[2]) };
  }
  const box = letterbox(innerWidth * ratio, innerHeight * ratio, 3, 2);
  const width = Math.max(48, Math.min(1920, Math.round(box.width / 3) * 3));
  return { width, height: (width / 3) * 2 };
}
