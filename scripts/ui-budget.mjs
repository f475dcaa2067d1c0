// Fails when the stored UI outgrows its budgets. The core views (every stored file with the
// features' modules taken out of it, recompressed) stay within the size of a reference build; the
// features beyond them, declared below by their modules, are counted apart with an allowance of
// their own. Which file a module lands in does not matter: a view may move to a file loaded on
// demand and still count as what it is.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { repo, repoPath, stored, textWithout, withBuiltUi } from './ui-sourcemap.mjs';

const CORE_BUDGET_BYTES = 78727;
const FEATURES_BUDGET_BYTES = 12000;

/** The added features, each with the modules that are its code alone. */
const FEATURES = [
  {
    name: "Signals page's explorer",
    modules: [
      'ui/features/signals/SignalExplorer.tsx',
      'ui/features/signals/SignalFilters.tsx',
      'ui/features/signals/SignalDetail.tsx',
      'ui/features/signals/signalFilter.ts',
      'ui/features/signals/useSignalFilter.ts',
      'ui/features/signals/signalExplorer.css',
      'ui/format/filterHeading.ts',
      'ui/format/levels.ts',
      'ui/format/timeAgo.ts',
    ],
  },
  {
    name: 'keyboard, notification opens its signal',
    modules: ['ui/app/useShortcuts.ts', 'ui/components/holdWhileAimed.ts'],
  },
  {
    name: 'notification rules',
    modules: [
      'ui/live/notificationRules.ts',
      'ui/live/ruleStore.ts',
      'ui/features/settings/DesktopNotifications.tsx',
      'ui/format/muteEnd.ts',
    ],
  },
  {
    name: 'service chosen at sign-in',
    modules: [
      'ui/api/serviceAddress.ts',
      'ui/api/serviceChoice.ts',
      'ui/api/serviceInUse.ts',
      'ui/features/sign-in/ServiceChoice.tsx',
      'ui/features/sign-in/serviceChoice.css',
    ],
  },
  { name: 'About entry', modules: ['ui/app/AboutEntry.tsx'] },
];

const featureOf = new Map(FEATURES.flatMap((feature) => feature.modules.map((path) => [path, feature])));
const missing = [...featureOf.keys()].filter((path) => !existsSync(join(repo, path)));
if (missing.length) {
  console.error(`scripts/ui-budget.mjs names modules that do not exist: ${missing.join(', ')}`);
  process.exit(1);
}
const styles = [...featureOf.keys()].filter((path) => path.endsWith('.css')).map((path) => join(repo, path));

const failures = await withBuiltUi(
  (files) => {
    const featureOfSource = (source) => source && featureOf.get(repoPath(source));
    // A script that holds the features' modules alone (its glue aside) would not be stored without
    // them. A stylesheet's unmapped rules are the core's, not glue.
    const storedWithout = (file, features) => {
      const owners = file.pieces.filter((piece) => piece.source).map((piece) => featureOfSource(piece.source));
      const onlyFeatures = owners.length && owners.every((owner) => features.includes(owner));
      if (file.name.endsWith('.js') && onlyFeatures) return 0;
      return stored(textWithout(file, (source) => features.includes(featureOfSource(source))));
    };

    const built = new Set(files.flatMap((file) => file.pieces.map((piece) => piece.source && repoPath(piece.source))));
    const unbuilt = [...featureOf.keys()].filter((path) => !built.has(path));

    const rows = files.map((file) => ({
      name: file.name,
      plain: file.text.length,
      whole: stored(file.text),
      core: storedWithout(file, FEATURES),
      features: FEATURES.map((feature) => storedWithout(file, [feature])),
    }));
    const sum = (pick) => rows.reduce((total, row) => total + pick(row), 0);
    const whole = sum((row) => row.whole);
    const core = sum((row) => row.core);

    const column = (value, width = 9) => String(value).padStart(width);
    console.log(`${'file'.padEnd(36)}${column('plain')}${column('stored')}${column('core')}`);
    for (const row of rows) {
      console.log(`${row.name.padEnd(36)}${column(row.plain)}${column(row.whole)}${column(row.core)}`);
    }
    console.log(`${'all files'.padEnd(36)}${column(sum((row) => row.plain))}${column(whole)}${column(core)}\n`);
    for (const [index, feature] of FEATURES.entries()) {
      const cost = whole - sum((row) => row.features[index]);
      console.log(`${column(cost, 7)} stored bytes: ${feature.name}`);
    }
    console.log(
      `\nThe core views: ${core} stored bytes (budget ${CORE_BUDGET_BYTES}); ` +
        `the features beyond them: ${whole - core} (budget ${FEATURES_BUDGET_BYTES}).\n` +
        'Code a feature added inside the core modules, and stylesheet rules in files not named above, ' +
        'count as the core views.\n' +
        "Brotli packs a file differently once text is taken out, so a feature's figure may be off by " +
        'about a hundred bytes either way (a small one may even show a cost below zero).',
    );

    return [
      ...unbuilt.map((path) => `${path} is named as a feature's module but is not in the built UI: update the list`),
      ...(core > CORE_BUDGET_BYTES
        ? [
            `The core views are ${core - CORE_BUDGET_BYTES} bytes over their budget: trim them, or move a ` +
              "feature's code out of the core modules into modules of its own and list them above",
          ]
        : []),
      ...(whole - core > FEATURES_BUDGET_BYTES
        ? [`The added features are ${whole - core - FEATURES_BUDGET_BYTES} bytes over their allowance`]
        : []),
    ];
  },
  { fencedStyles: styles },
);
for (const failure of failures) console.error(failure);
if (failures.length) process.exit(1);
