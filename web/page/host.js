// The web host: the host application's side of the bridge, as the Android app answers it,
// with the same wire texts ({"calling_method_name": NAME, "calling_method_params": {...}}).
// A banner is a strip of the height it reports, an interstitial a dimmed overlay with a close
// button, the rewarded video a panel with "watched" and "skip", a photo a picture in the
// gallery strip, a link a new tab.
const kBannerDelay = 500;

export function encode(name, params) {
  const message = { calling_method_name: name };
  if (params && Object.keys(params).length > 0) {
    message.calling_method_params = params;
  }
  return JSON.stringify(message);
}

// The name of a wire text, or null for a text that is not a named JSON object.
export function nameOf(text) {
  try {
    const message = JSON.parse(text);
    const name = message && message.calling_method_name;
    return typeof name === 'string' ? name : null;
  } catch {
    return null;
  }
}

export class WebHost {
  // `game` has hostText(text), closeInterstitial() and readPhoto() (the PNG bytes or null);
  // `layout()` gives the game's place on the page in CSS pixels and its screen in pixels.
  constructor(game, layout, options) {
    this.game = game;
    this.layout = layout;
    this.bannerHeight = options.bannerHeight;
    this.received = [];
    this.bannerShown = false;
    this.bannerAnswered = false;
    this.photos = 0;
    this.element = (id) => document.getElementById(id);
    this.element('close-interstitial').onclick = () => this.closeInterstitial();
    this.element('video-watched').onclick = () => this.endVideo(true);
    this.element('video-skip').onclick = () => this.endVideo(false);
  }

  send(name, params) {
    this.game.hostText(encode(name, params));
  }

  // Everything the game sent in a frame, and the links it opened.
  take(outgoing) {
    for (const text of outgoing.sent) {
      this.received.push(text);
      this.answer(nameOf(text));
    }
    for (const link of outgoing.links) {
      window.open(link, '_blank', 'noopener');
    }
  }

  answer(name) {
    switch (name) {
      case 'loadAdMobBanner':
        this.loadBanner();
        break;
      case 'showAd':
      case 'hideAd':
        this.bannerShown = name === 'showAd';
        this.placeBanner();
        break;
      case 'loadAdMobInterstitial':
        this.element('interstitial').hidden = false;
        break;
      case 'callUnityAd10':
        this.element('video').hidden = false;
        break;
      case 'savePhoto':
        this.keepPhoto();
        break;
      default:
        break;  // nothing the host does, or not a message at all
    }
  }

  // Each scene asks for the banner until one arrives; one answer does.
  loadBanner() {
    if (this.bannerHeight <= 0 || this.bannerAnswered) {
      return;
    }
    this.bannerAnswered = true;
    setTimeout(() => {
      this.bannerShown = true;
      this.placeBanner();
      this.send('returnFromBanner', { bundleid: String(this.bannerHeight) });
    }, kBannerDelay);
  }

  // The strip along the top of the game's picture (the game gives up the top of its screen
  // to it), its height in the screen's pixels.
  placeBanner() {
    const banner = this.element('banner');
    banner.hidden = !this.bannerShown || this.bannerHeight <= 0;
    const { box, screenHeight } = this.layout();
    const height = (this.bannerHeight * box.height) / screenHeight;
    Object.assign(banner.style, {
      left: `${box.x}px`,
      width: `${box.width}px`,
      top: `${box.y}px`,
      height: `${height}px`,
    });
  }

  closeInterstitial() {
    this.element('interstitial').hidden = true;
    this.game.closeInterstitial();
  }

  endVideo(watched) {
    this.element('video').hidden = true;
    if (watched) {
      this.send('returnFromUnity', { bundleid: '10' });
    }
  }

  keepPhoto() {
    const bytes = this.game.readPhoto();
    if (!bytes) {
      console.warn('host: savePhoto, but there is no photo to keep');
      return;
    }
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = `orvelle-photo-${++this.photos}.png`;
    link.title = 'download this photo';
    const picture = document.createElement('img');
    picture.src = url;
    picture.alt = `photo ${this.photos}`;
    link.append(picture);
    this.element('gallery').append(link);
  }
}
