// index.d.ts: the types of the npm package sobrel.

/** The command's long options, in camelCase: `lineBreaks` is `--line-breaks`. */
export interface Options {
  width?: number;
  termwidth?: boolean;
  lineBreaks?: boolean;
  align?: 'left' | 'centre' | 'center' | 'right' | 'l' | 'c' | 'r';
  pixels?: 'dot' | 'half' | 'quad' | 'braille';
  char?: string;
  ambiguous?: 'narrow' | 'wide';
  color?: string;
  gradient?: string | string[];
  gradientDir?: 'across' | 'down';
  rainbow?: boolean;
  /** Each narrow glyph cut to its ink, one clear dot between glyphs (--kerning). */
  kerning?: boolean;
  /** Clear dots between two glyphs, 0 to 64 (--spacing). */
  spacing?: number;
  /** The colour of the clear dots: behind each row of a block in text, a picture's ground (--background). */
  background?: string;
  /** false draws a character that the fonts lack as 〓 (--no-fallback). */
  fallback?: boolean;
  font?: string | string[];
  size?: number;
  /** Takes the report of a banner drawn with a fault, in place of load's. */
  onWarning?: (message: string) => void;
  [option: string]: string | number | boolean | string[] | null | undefined | ((message: string) => void);
}

export interface PictureOptions extends Options {
  format?: 'png' | 'svg' | 'html';
  scale?: number;
}

export interface Sobrel {
  /** The bytes of `sobrel-utf8 OPTIONS -m TEXT`; throws an Error with the command's message when it refuses. */
  render(text: string, options?: Options): string;
  /** The bytes of `-E svg` (the default) or `-E html`, or in node a PNG of the pixels of `-E png`. */
  picture(text: string, options?: PictureOptions & { format?: 'svg' | 'html' }): string;
  picture(text: string, options: PictureOptions & { format: 'png' }): Uint8Array;
  picture(text: string, options?: PictureOptions): string | Uint8Array;
  /** The command's version. */
  readonly version: string;
}

export interface LoadSettings {
  /** Takes the report of a banner drawn with a fault (else console.warn). */
  onWarning?: (message: string) => void;
}

/** Loads the WebAssembly module; render and picture are synchronous after. */
export function load(settings?: LoadSettings): Promise<Sobrel>;

/** The command line of the options, as render passes it. */
export function args(options?: Options): string[];

declare const _default: { load: typeof load; args: typeof args };
export default _default;
