// Writes two UV-visible spectra in every encoding that convert-to-jcamp
// offers, then reads each file back with jcampconverter, an independent
// reader, and writes the points it finds (x y per line) beside the file.
// Run from a scratch folder holding both npm packages (see README).
import { fromJSON } from 'convert-to-jcamp';
import { convert } from 'jcampconverter';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

const sortie = process.argv[2] ?? '.';

function bande(x, centre, largeur, hauteur) {
  return hauteur * Math.exp(-((x - centre) ** 2) / largeur);
}

// 241 points from 200 to 800 nm by 2.5 nm, absorbances to 4 decimals.
function montant() {
  const x = [], y = [];
  for (let i = 0; i <= 240; i++) {
    const l = 200 + 2.5 * i;
    x.push(l);
    y.push(Number((0.05 + bande(l, 420, 3000, 1.2) + bande(l, 650, 1500, 0.4)).toFixed(4)));
  }
  return { x, y };
}

// 121 points from 800 down to 200 nm by 5 nm, around zero (a baseline).
function descendant() {
  const x = [], y = [];
  for (let i = 0; i <= 120; i++) {
    const l = 800 - 5 * i;
    x.push(l);
    y.push(Number((0.002 * Math.sin(l / 7) + bande(l, 260, 400, 0.03) - 0.001).toFixed(5)));
  }
  return { x, y };
}

const encodages = { FIX: 'FIX', SQZ: 'SQZ', DIF: 'DIF', DIFDUP: 'DIFDUP', PAC: 'PAC', CSV: 'CSV', PEAK: '' };

for (const [nom, spectre] of Object.entries({ montant: montant(), descendant: descendant() })) {
  for (const [suffixe, xyEncoding] of Object.entries(encodages)) {
    const jcamp = fromJSON(spectre, {
      xyEncoding,
      info: { title: `${nom} ${suffixe}`, dataType: 'UV/VIS SPECTRUM', xUnits: 'NANOMETERS', yUnits: 'ABSORBANCE' },
    });
    const fichier = `${nom}-${suffixe}`;
    writeFileSync(join(sortie, `${fichier}.jdx`), jcamp);
    // jcampconverter does not read values separated by commas (it finds no
    // point, or takes a minus sign for a separator): no reference for those.
    if (xyEncoding === 'CSV') continue;
    const lu = convert(jcamp).flatten[0].spectra[0].data;
    console.log(`${fichier}.jdx: ${lu.x.length} points lus par jcampconverter`);
    const lignes = lu.x.map((x, k) => `${x} ${lu.y[k]}`);
    writeFileSync(join(sortie, `${fichier}.xy`), lignes.join('\n') + '\n');
  }
}
