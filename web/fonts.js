// The faces the windows ask for, from the site's fonts/ folder: Wine's free
// Tahoma, and the stand-ins for Fixedsys, Times New Roman and Comic Sans MS.
// A system that has the real face uses its own, but for Tahoma, which is
// always Wine's: the status bar is narrowed to fit it, as on the Linux
// desktop. Wine's MS Sans Serif and Fixedsys are bitmaps of a few sizes,
// which a browser draws as nothing: Tahoma stands in for MS Sans Serif, as
// on the scaled desktop.

/** @type {[string, string, FontFaceDescriptors][]} family, file, descriptors */
const FACES = [
    ["Tahoma", "fonts/tahoma.ttf", {}],
    ["Tahoma", "fonts/tahomabd.ttf", {weight: "bold"}],
    ["Cousine", "fonts/Cousine-Regular.ttf", {}],
    ["Tinos", "fonts/Tinos-Regular.ttf", {}],
    ["Tinos", "fonts/Tinos-Bold.ttf", {weight: "bold"}],
    ["Comic Neue", "fonts/ComicNeue-Regular.woff2", {}],
];

/** @type {{face: FontFace, file: string}[]} */
const faces = FACES.map(([family, file, descriptors]) => ({face: new FontFace(family, `url(${file})`, descriptors), file}));
faces.forEach(({face}) => document.fonts.add(face));

/**
 * Loads every face (each loads by itself when first drawn; this makes sure
 * they are there before a window shows); the files of those that failed.
 * @returns {Promise<string[]>}
 */
export async function loadAll() {
    const failed = [];
    for (const {face, file} of faces) {
        try {
            await face.load();
        } catch {
            failed.push(file);
        }
    }
    return failed;
}
