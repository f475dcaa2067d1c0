// Tolerant readers for answer fields: a missing or mistyped value reads as "no value".

export const asNumber = (v: unknown): number | undefined =>
  typeof v === 'number' && Number.isFinite(v) ? v : undefined;

export const asString = (v: unknown): string | undefined => (typeof v === 'string' ? v : undefined);

export const asBoolean = (v: unknown): boolean | undefined => (typeof v === 'boolean' ? v : undefined);

export const asArray = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);

export const asRecord = (v: unknown): Record<string, unknown> | undefined =>
  v !== null && typeof v === 'object' && !Array.isArray(v) ? (v as Record<string, unknown>) : undefined;

/** An object's fields; anything else reads as an object with none. */
export const asFields = (v: unknown): Record<string, unknown> => asRecord(v) ?? {};

/** An id as the service sent it: only a number or a text can address one. */
export const asId = (v: unknown): number | string | undefined => asNumber(v) ?? asString(v);

/** Numeric fields under the service's names; each is absent unless a finite number. */
export type Numbers<Name extends string> = Partial<Record<Name, number>>;

/** The named fields as numbers, each absent when it is not one. */
export const numbersOf = <Name extends string>(fields: Record<string, unknown>, names: readonly Name[]) =>
  Object.fromEntries(names.map((name) => [name, asNumber(fields[name])])) as Numbers<Name>;
